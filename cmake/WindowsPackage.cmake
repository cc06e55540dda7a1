# The Windows program's package: a zip (CPack's ZIP generator) that holds mrvn.exe, the sample
# family SAMPLE.MRV and README.TXT, and nothing else, at its top:
#   cmake --build build-windows && (cd build-windows && cpack)   makes mrvn-2.0a-windows-x64.zip
# The top CMakeLists.txt includes this file in the Windows build in place of the Debian package.

# README.TXT, with CR LF line ends as Windows's own editors want them, with the version and the
# licence's terms, which must go wherever the program goes.
set(MRVN_PACKAGE_VERSION "${PROJECT_VERSION}a")  # the version the program reports
file(READ ${CMAKE_SOURCE_DIR}/LICENSE MRVN_LICENSE_CRLF)
string(REPLACE "\r\n" "\n" MRVN_LICENSE_CRLF "${MRVN_LICENSE_CRLF}")
string(STRIP "${MRVN_LICENSE_CRLF}" MRVN_LICENSE_CRLF)
string(REPLACE "\n" "\r\n" MRVN_LICENSE_CRLF "${MRVN_LICENSE_CRLF}")
set(MRVN_WINDOWS_README ${CMAKE_BINARY_DIR}/README.TXT)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.TXT ${MRVN_WINDOWS_README} @ONLY NEWLINE_STYLE CRLF)

# All three at the top of the zip, so that it unpacks into the folder the user picks.
install(TARGETS mrvn RUNTIME DESTINATION .)
install(FILES ${MRVN_SAMPLE_FILE} ${MRVN_WINDOWS_README} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME mrvn)
set(CPACK_PACKAGE_VERSION "${MRVN_PACKAGE_VERSION}")
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record and explore a person's family of origin")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The program without its symbols and debugging information (MinGW's strip).
set(CPACK_STRIP_FILES ON)
include(CPack)
