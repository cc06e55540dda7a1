// The printer ports: where MRVN_LPT1 and MRVN_LPT2 send them, and how each kind of sink takes
// the bytes, refuses them, or gives up in time. Most tests run on every host: a file as the
// device, a device that reads nothing (a FIFO on POSIX hosts, a named pipe on Windows). The
// spooler is a command on POSIX hosts and a printer queue on Windows, so each has tests of its
// own, below.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "TempDir.h"
#include "platform/Printer.h"
#include "platform/PrinterText.h"

#ifdef _WIN32
#include "platform/windows/PrinterPorts.h"
#include "platform/windows/WindowsApi.h"
#include <winspool.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Sets an environment variable for the life of the object (null: unsets it), and puts back
// what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
#ifdef _WIN32
        char old[4096];
        const DWORD n = ::GetEnvironmentVariableA(name, old, sizeof old);
        if (n > 0 && n < sizeof old) old_ = std::string(old, n);
#else
        if (const char* old = std::getenv(name)) old_ = old;
#endif
        Set(name, value);
    }
    ~ScopedVariable() { Set(name_, old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    static void Set(const char* name, const char* value) {
#ifdef _WIN32
        ::SetEnvironmentVariableA(name, value);
#else
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
#endif
    }
    const char* name_;
    std::optional<std::string> old_;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators skip nothing, so zero bytes and line ends arrive as they are in the
    // file. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PrinterSink Device(const std::string& path) { return {PrinterSink::Kind::Device, path, {}}; }

// Sets the first port alone, so tests that use it open LPT1.
Printer PortOne(PrinterSink sink) {
    PrinterSettings s;
    s.Port[0] = std::move(sink);
    return Printer(s);
}

double SecondsOf(const std::function<void()>& work) {
    // The steady clock does not jump when the system time is set, which the time limits below
    // depend on.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A device whose reader the test holds and which reads only when told to: a FIFO on POSIX
// hosts, the server end of a named pipe (one instance, a small buffer) on Windows.
class ReaderDevice {
public:
    explicit ReaderDevice(const TempDir& dir) {
#ifdef _WIN32
        static int serial = 0;
        (void)dir;
        path_ = "\\\\.\\pipe\\mrvn-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++serial);
        pipe_ = ::CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0,
                                   4096, 0, nullptr);
        connect_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (pipe_ != INVALID_HANDLE_VALUE) ::ConnectNamedPipe(pipe_, &connect_);  // pending until the port opens
#else
        path_ = dir.Host("fifo");
        if (::mkfifo(path_.c_str(), 0600) == 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
#endif
    }
    ~ReaderDevice() { Go(); }
    ReaderDevice(const ReaderDevice&) = delete;
    ReaderDevice& operator=(const ReaderDevice&) = delete;

    bool Ready() const {
#ifdef _WIN32
        return pipe_ != INVALID_HANDLE_VALUE;
#else
        return fd_ >= 0;
#endif
    }
    const std::string& Path() const { return path_; }
    // What the device has been given so far, up to `n` bytes.
    std::string Read(std::size_t n) {
        std::string got(n, '\0');
#ifdef _WIN32
        OVERLAPPED ov{};
        ov.hEvent = connect_.hEvent;
        DWORD read = 0;
        if (!::ReadFile(pipe_, got.data(), static_cast<DWORD>(n), nullptr, &ov) && ::GetLastError() != ERROR_IO_PENDING) return "";
        if (!::GetOverlappedResult(pipe_, &ov, &read, TRUE)) return "";
        got.resize(read);
#else
        const ssize_t read = ::read(fd_, got.data(), n);
        got.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
#endif
        return got;
    }
    // The reader goes away.
    void Go() {
#ifdef _WIN32
        if (pipe_ != INVALID_HANDLE_VALUE) ::CloseHandle(pipe_);
        if (connect_.hEvent != nullptr) ::CloseHandle(connect_.hEvent);
        pipe_ = INVALID_HANDLE_VALUE;
        connect_.hEvent = nullptr;
#else
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
#endif
    }

private:
    std::string path_;
#ifdef _WIN32
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    OVERLAPPED connect_{};
#else
    int fd_ = -1;
#endif
};

// A path for a device that no one reads: a FIFO without a reader, a pipe without a server.
std::string DeviceWithoutReader(const TempDir& dir) {
#ifdef _WIN32
    (void)dir;
    return "\\\\.\\pipe\\mrvn-test-nobody-" + std::to_string(::GetCurrentProcessId());
#else
    const std::string fifo = dir.Host("lonely-fifo");
    return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : "";
#endif
}

}  // namespace

TEST(PrinterSettings, TheEnvironmentPointsEachPort) {
    using K = PrinterSink::Kind;
    const PrinterHost withLp{PrinterHost::Form::Posix, true, ""};
    const PrinterHost withoutLp{PrinterHost::Form::Posix, false, ""};
    const PrinterHost windows{PrinterHost::Form::Windows, false, ""};
    const PrinterHost windowsNamed{PrinterHost::Form::Windows, false, "Office"};
    const struct {
        const char* value;
        int port;
        const PrinterHost& host;
        K kind;
        std::string path;
        std::vector<std::string> command;
    } cases[] = {
        {nullptr, 1, withLp, K::Spooler, "", {"lp"}},
        {"", 2, withLp, K::Spooler, "", {"lp"}},
        {nullptr, 1, withoutLp, K::Device, "/dev/lp0", {}},
        {nullptr, 2, withoutLp, K::Device, "/dev/lp1", {}},
        {"off", 1, withLp, K::None, "", {}},
        {"|lp -d office", 1, withoutLp, K::Spooler, "", {"lp", "-d", "office"}},
        {"|  lpr\t-P  back room ", 2, withLp, K::Spooler, "", {"lpr", "-P", "back", "room"}},
        {"|", 1, withLp, K::None, "", {}},
        {"/dev/usb/lp0", 1, withLp, K::Device, "/dev/usb/lp0", {}},
        {"printout.txt", 2, withLp, K::Device, "printout.txt", {}},
        {"LPT1", 1, withLp, K::Device, "LPT1", {}},
        // Windows: the default printer, or the queue LPDEST or PRINTER names; a queue by its
        // whole name, never split and never run; a device's own name as the device.
        {nullptr, 1, windows, K::Spooler, "", {}},
        {"", 2, windowsNamed, K::Spooler, "Office", {}},
        {"off", 1, windowsNamed, K::None, "", {}},
        {"| Office Laser 5 ", 1, windows, K::Spooler, "Office Laser 5", {}},
        {"|\\\\server\\Back Room", 2, windowsNamed, K::Spooler, "\\\\server\\Back Room", {}},
        {"|cmd /c del x", 1, windows, K::Spooler, "cmd /c del x", {}},
        {"| \t", 1, windows, K::None, "", {}},
        {"LPT1", 1, windows, K::Device, "\\\\.\\LPT1", {}},
        {"lpt2:", 2, windows, K::Device, "\\\\.\\LPT2", {}},
        {"Com3", 1, windows, K::Device, "\\\\.\\COM3", {}},
        {"PRN", 1, windows, K::Device, "\\\\.\\PRN", {}},
        {"LPT0", 1, windows, K::Device, "LPT0", {}},
        {"LPT10", 1, windows, K::Device, "LPT10", {}},
        {"LPT1.TXT", 1, windows, K::Device, "LPT1.TXT", {}},
        {"\\\\.\\LPT1", 1, windows, K::Device, "\\\\.\\LPT1", {}},
        {"C:\\Users\\me\\printout.txt", 2, windows, K::Device, "C:\\Users\\me\\printout.txt", {}},
    };
    for (const auto& c : cases) {
        const PrinterSink sink = PrinterSettings::SinkFor(c.value, c.port, c.host);
        const std::string what = std::string(c.value != nullptr ? c.value : "(unset)") +
                                 (c.host.Is == PrinterHost::Form::Windows ? " on Windows" : " on POSIX");
        EXPECT_EQ(sink.Type, c.kind) << what;
        EXPECT_EQ(sink.Path, c.path) << what;
        EXPECT_EQ(sink.Command, c.command) << what;
    }
    // Each port from its own variable, on this host.
    const struct {
        const char *lpt1, *lpt2;
        K kind1, kind2;
    } both[] = {{"off", "off", K::None, K::None}, {"off", "printout.txt", K::None, K::Device}, {"printout.txt", "off", K::Device, K::None}};
    for (const auto& c : both) {
        const ScopedVariable lpt1("MRVN_LPT1", c.lpt1), lpt2("MRVN_LPT2", c.lpt2);
        const PrinterSettings fromHere = PrinterSettings::FromEnvironment();
        EXPECT_EQ(fromHere.Port[0].Type, c.kind1) << c.lpt1 << ", " << c.lpt2;
        EXPECT_EQ(fromHere.Port[1].Type, c.kind2) << c.lpt1 << ", " << c.lpt2;
    }
}

// What this host offers a port with no setting: on POSIX hosts `lp` where PATH has it as an
// executable; on Windows the queue LPDEST names, else the one PRINTER names, else none.
TEST(PrinterSettings, ThisHostsDefault) {
#ifdef _WIN32
    const struct {
        const char *lpdest, *printer, *queue;
    } cases[] = {{nullptr, nullptr, ""}, {"Front", "Back", "Front"}, {nullptr, "Back", "Back"}, {"", "Back", "Back"}};
    for (const auto& c : cases) {
        const ScopedVariable lpdest("LPDEST", c.lpdest), printer("PRINTER", c.printer);
        const PrinterHost host = PrinterSettings::ThisHost();
        EXPECT_EQ(host.Is, PrinterHost::Form::Windows);
        EXPECT_EQ(host.NamedQueue, c.queue) << (c.lpdest ? c.lpdest : "-") << ", " << (c.printer ? c.printer : "-");
    }
#else
    TempDir f;
    std::filesystem::create_directory(f.Host("plain"));
    std::filesystem::create_directory(f.Host("tools"));
    std::filesystem::create_directories(f.Host("folder/lp"));
    f.Write("plain/lp", "#!/bin/sh\n");
    f.Write("tools/lp", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(f.Host("tools/lp").c_str(), 0700), 0);
    const struct {
        std::string path;
        bool lp;
    } cases[] = {{f.Host("plain"), false}, {f.Host("plain") + ":" + f.Host("tools"), true}, {"::" + f.Host("tools"), true}, {f.Host("folder"), false}};
    for (const auto& c : cases) {
        const ScopedVariable path("PATH", c.path.c_str());
        const PrinterHost host = PrinterSettings::ThisHost();
        EXPECT_EQ(host.Is, PrinterHost::Form::Posix);
        EXPECT_EQ(host.LpOnPath, c.lp) << c.path;
    }
#endif
}

// No test reaches a real printer: the harness's program has both ports off, whatever the
// environment says.
TEST(PrinterSettings, TheTestHarnessHasBothPortsOff) {
    TempDir f;
    const ScopedVariable lpt1("MRVN_LPT1", f.Host("lpt1").c_str()), lpt2("MRVN_LPT2", f.Host("lpt2").c_str());
    Harness h;
    for (const char* port : {"LPT1:", "LPT2:"}) {
        EXPECT_EQ(h.p.Lpt.Open(port), 68) << port;
        EXPECT_FALSE(h.p.Lpt.IsOpen()) << port;
    }
    EXPECT_TRUE(f.Names().empty());
}

// A raw job (a Windows printer whose spooler renders no text) gets code page 437 with no
// control code but the line ends, whether the code came as itself or as its glyph.
TEST(PrinterText, ARawJobGetsNoControlCode) {
    const struct {
        std::string utf8, raw;
    } cases[] = {
        {"╔═╗ Nürnberg ½\r\n", "\xC9\xCD\xBB N\x81rnberg \xAB\r\n"},
        {"←[2J•○Bell⌂♀\r\n", "<[2Joo" "Bell??\r\n"},
        {"\x1b[2J\x07\x0c\t|", "<[2Jo?o|"},
        {"♪♫\r\n", "??\r\n"},  // the glyphs of CR and LF are not line ends
        {std::string("a\0b", 3), "ab"},
        {"Łódź €", "?\xA2" "d? ?"},
        {"bad \xff", "bad ?"},
    };
    for (const auto& c : cases) EXPECT_EQ(printertext::RawJobCp437(c.utf8), c.raw) << c.utf8;
    EXPECT_EQ(printertext::SpoolerUtf8(std::string("\0\x1b\xCD\r\n", 5)), "←═\r\n");
}

TEST(Printer, AFileGetsTheBytesAsWrittenAndIsAppendedTo) {
    TempDir f;
    Printer lpt = PortOne(Device(f.Host("print.out")));
    for (const std::string text : {"first\r\n", "\xC9\xCD\xBB \x1b second\r\n"}) {
        ASSERT_EQ(lpt.Open("lpt1"), 0);
        EXPECT_TRUE(lpt.IsOpen());
        EXPECT_FALSE(lpt.TakesUtf8());
        EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
        EXPECT_EQ(lpt.Write(text), 0);
        EXPECT_EQ(lpt.Close(), 0);
        EXPECT_FALSE(lpt.IsOpen());
    }
    EXPECT_EQ(Slurp(f.Host("print.out")), std::string("\0first\r\n\0\xC9\xCD\xBB \x1b second\r\n", 23));
#ifndef _WIN32
    // Windows: the file takes the folder's permissions, as every file the program makes.
    struct stat st {};
    ASSERT_EQ(::stat(f.Host("print.out").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

TEST(Printer, PortsByName) {
    TempDir f;
    PrinterSettings s;
    s.Port[0] = Device(f.Host("one"));
    s.Port[1] = Device(f.Host("two"));
    Printer lpt(s);
    for (const char* name : {"LPT2:", "lpt2", "Lpt2:"}) {
        ASSERT_EQ(lpt.Open(name), 0) << name;
        EXPECT_EQ(lpt.Write("2"), 0);
        EXPECT_EQ(lpt.Close(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(f.Host("one")));
    EXPECT_EQ(Slurp(f.Host("two")), "222");
    for (const char* name : {"PRN", "LPT3:", "LPT1::", ""}) EXPECT_EQ(lpt.Open(name), 68) << name;
    EXPECT_FALSE(lpt.IsOpen());
}

TEST(Printer, APrinterThatIsNotThereIsNotReadyAtOnce) {
    TempDir f;
    struct Case {
        const char* what;
        PrinterSink sink;
    };
    std::vector<Case> cases = {
        {"a device that no one reads", Device(DeviceWithoutReader(f))},
        {"a folder that is not there", Device(f.Host("no-folder/print.out"))},
        {"a folder", Device(f.path)},
        {"a port that is off", PrinterSink{}},
    };
#ifdef _WIN32
    ReaderDevice busy(f);
    ASSERT_TRUE(busy.Ready());
    Printer holder = PortOne(Device(busy.Path()));
    ASSERT_EQ(holder.Open("LPT1:"), 0);  // the pipe's one instance is taken
    cases.push_back({"a device that is not there", Device("\\\\.\\mrvn-no-such-printer")});
    cases.push_back({"a device that is busy", Device(busy.Path())});
    cases.push_back({"a printer queue that is not there", PrinterSink{PrinterSink::Kind::Spooler, "mrvn no such printer", {}}});
    // Never the default printer in its place.
    cases.push_back({"a spooler command, which Windows never runs", PrinterSink{PrinterSink::Kind::Spooler, "", {"lp"}}});
#else
    const std::string missingDevice = "/dev/mrvn-no-such-printer";
    cases.push_back({"a device that is not there", Device(missingDevice)});
    cases.push_back({"a spooler that cannot be started", PrinterSink{PrinterSink::Kind::Spooler, "", {f.Host("no-such-lp")}}});
#endif
    for (const auto& c : cases) {
        Printer lpt = PortOne(c.sink);
        int result = 0;
        EXPECT_LT(SecondsOf([&] { result = lpt.Open("LPT1:"); }), 1.0) << c.what;
        EXPECT_EQ(result, 68) << c.what;
        EXPECT_FALSE(lpt.IsOpen()) << c.what;
        EXPECT_EQ(lpt.Write("x"), 25) << c.what;
        EXPECT_EQ(lpt.Close(), 0) << c.what;
    }
#ifndef _WIN32
    EXPECT_FALSE(std::filesystem::exists(missingDevice));  // nothing is made under /dev
#endif
}

TEST(Printer, ADeviceThatStopsTakingBytesTimesOutAndTakesNothingMore) {
    TempDir f;
    ReaderDevice device(f);
    ASSERT_TRUE(device.Ready());
    PrinterSettings s;
    s.Port[0] = Device(device.Path());
    s.WriteTimeoutMs = 200;
    Printer lpt(s);
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
    // The reader reads nothing, so the device's buffer fills up.
    const std::string page(1 << 20, 'x');
    int result = 0;
    const double waited = SecondsOf([&] { result = lpt.Write(page); });
    EXPECT_EQ(result, 24);
    EXPECT_GE(waited, 0.15);
    EXPECT_LT(waited, 2.0);
    EXPECT_LT(SecondsOf([&] { result = lpt.Write("more"); }), 0.05);
    EXPECT_EQ(result, 24);
    EXPECT_EQ(lpt.Close(), 24);
}

TEST(Printer, AReaderThatGoesAwayIsAFaultNotTheEndOfTheProgram) {
    TempDir f;
    ReaderDevice device(f);
    ASSERT_TRUE(device.Ready());
    Printer lpt = PortOne(Device(device.Path()));
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_EQ(lpt.Write("ab"), 0);
    EXPECT_EQ(device.Read(8), "ab");
    device.Go();
    EXPECT_EQ(lpt.Write("cd"), 25);  // on POSIX hosts SIGPIPE would have ended the test binary here
    EXPECT_EQ(lpt.Close(), 25);
}

#ifndef _WIN32
// The spooler as a command: POSIX hosts only (Windows runs no command; its spooler is a
// printer queue, tested below).

PrinterSink Spooler(std::vector<std::string> command) { return {PrinterSink::Kind::Spooler, "", std::move(command)}; }

TEST(Printer, ASpoolerGetsUtf8WithoutTheReadinessByte) {
    TempDir f;
    const std::string out = f.Host("job.txt");
    Printer lpt = PortOne(Spooler({"sh", "-c", "cat > '" + out + "'"}));
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
    EXPECT_EQ(lpt.Write("\xC9\xCD\xBB N\x81rnberg \xAB\r\n"), 0);
    EXPECT_EQ(lpt.Write("\r--> Memo\r\n"), 0);
    EXPECT_EQ(lpt.Close(), 0);
    EXPECT_EQ(Slurp(out), "╔═╗ Nürnberg ½\r\n\r--> Memo\r\n");
}

// A text's control codes never reach a spooler as they are: written as code page 437 they are
// their glyphs, but for CR and LF (the line ends) and the readiness byte, which goes; UTF-8
// that a caller has made goes as it is, and a device, which takes code page 437, refuses it.
TEST(Printer, ASpoolerGetsNoControlCodeOfATextAsItIs) {
    TempDir f;
    const std::string out = f.Host("job.txt");
    Printer lpt = PortOne(Spooler({"sh", "-c", "cat > '" + out + "'"}));
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_TRUE(lpt.TakesUtf8());
    EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
    EXPECT_EQ(lpt.Write("\x1b[2J\x07\tBell\x7f\x0c\r\n"), 0);
    EXPECT_EQ(lpt.WriteUtf8("made: \xe2\x86\x90[2J\r\n"), 0);
    EXPECT_EQ(lpt.Close(), 0);
    EXPECT_EQ(Slurp(out), "←[2J•○Bell⌂♀\r\nmade: ←[2J\r\n");

    const std::string device = f.Host("device.out");
    Printer dev = PortOne(Device(device));
    ASSERT_EQ(dev.Open("LPT1:"), 0);
    EXPECT_FALSE(dev.TakesUtf8());
    EXPECT_EQ(dev.WriteUtf8("\xe2\x86\x90"), 25);
    EXPECT_EQ(dev.Write("\x1b[2J\r\n"), 0);  // the refusal has not stopped the port
    EXPECT_EQ(dev.Close(), 0);
    EXPECT_EQ(Slurp(device), "\x1b[2J\r\n");
}

TEST(Printer, ASpoolerThatFailsIsNotReady) {
    // It fails once its input has ended: the job did not get through.
    {
        Printer lpt = PortOne(Spooler({"sh", "-c", "cat > /dev/null; exit 3"}));
        ASSERT_EQ(lpt.Open("LPT1:"), 0);
        EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
        EXPECT_EQ(lpt.Write("text\r\n"), 0);
        EXPECT_EQ(lpt.Close(), 25);
    }
    // It ends before it has read anything.
    {
        Printer lpt = PortOne(Spooler({"true"}));
        ASSERT_EQ(lpt.Open("LPT1:"), 0);
        ::usleep(200 * 1000);
        EXPECT_EQ(lpt.Write("text\r\n"), 25);
        EXPECT_EQ(lpt.Close(), 25);
    }
    // It does not finish in time: it is stopped.
    {
        PrinterSettings s;
        s.Port[0] = Spooler({"sleep", "30"});
        s.SpoolerTimeoutMs = 200;
        Printer lpt(s);
        ASSERT_EQ(lpt.Open("LPT1:"), 0);
        EXPECT_EQ(lpt.Write("text\r\n"), 0);
        int result = 0;
        EXPECT_LT(SecondsOf([&] { result = lpt.Close(); }), 2.0);
        EXPECT_EQ(result, 24);
    }
}

#else
// The spooler as a Windows printer queue: Windows only.

namespace {

// A printer of the test's own whose port is a file, so that the test reads what the spooler
// sent to the port. Adding a printer takes an administrator on Windows and a driver, here
// Wine's PostScript driver (Wine lets any user add one); where either is missing, there is no
// such printer and the test is skipped.
class TestPrinter {
public:
    explicit TestPrinter(const std::string& port) : name_(L"mrvn test printer " + std::to_wstring(::GetCurrentProcessId())) {
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<wchar_t*>(kDriver);
        driver.pDriverPath = driver.pDataFile = driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
        if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES)) return;
        std::wstring widePort(port.begin(), port.end());
        PRINTER_INFO_2W info{};
        info.pPrinterName = name_.data();
        info.pPortName = widePort.data();
        info.pDriverName = const_cast<wchar_t*>(kDriver);
        info.pPrintProcessor = const_cast<wchar_t*>(L"winprint");
        info.pDatatype = const_cast<wchar_t*>(L"RAW");
        info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
        if (const HANDLE added = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info))) {
            ::ClosePrinter(added);
            made_ = true;
        }
    }
    ~TestPrinter() {
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (made_ && ::OpenPrinterW(name_.data(), &printer, &all)) {
            ::DeletePrinter(printer);
            ::ClosePrinter(printer);
        }
    }
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool Made() const { return made_; }
    std::string Name() const { return std::string(name_.begin(), name_.end()); }

private:
    static constexpr const wchar_t* kDriver = L"Wine PostScript Driver";
    std::wstring name_;
    bool made_ = false;
};

}  // namespace

// A job from the first byte to the spooler's port: the readiness byte goes, code page 437
// becomes UTF-8 (the spooler's form, as on every host) and then the job's form. Wine's print
// processor renders no TEXT (and Wine cannot list what it offers), so the job is RAW there and
// the port gets code page 437 without control codes.
TEST(PrinterSpooler, AJobReachesThePrintersPort) {
    TempDir f;
    std::string port = f.Host("port.prn");
    std::replace(port.begin(), port.end(), '/', '\\');
    TestPrinter printer(port);
    if (!printer.Made()) GTEST_SKIP() << "no printer of the test's own can be added here";
    Printer lpt = PortOne(PrinterSink{PrinterSink::Kind::Spooler, printer.Name(), {}});
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_TRUE(lpt.TakesUtf8());
    EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
    EXPECT_EQ(lpt.Write("\xC9\xCD\xBB N\x81rnberg \x1b[2J\x07\r\n"), 0);
    EXPECT_EQ(lpt.WriteUtf8("made: \xe2\x86\x90[2J\r\n"), 0);
    EXPECT_EQ(lpt.Close(), 0);
    EXPECT_EQ(Slurp(f.Host("port.prn")), "\xC9\xCD\xBB N\x81rnberg <[2Jo\r\nmade: <[2J\r\n");
}

// The default printer: where there is none (Wine without CUPS has none), the default sink is
// not ready at once. Where there is one, nothing is printed on it: the test is skipped.
TEST(PrinterSpooler, NoDefaultPrinterIsNotReadyAtOnce) {
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    if (size != 0) GTEST_SKIP() << "this machine has a default printer, which no test prints on";
    const ScopedVariable lpdest("LPDEST", nullptr), printer("PRINTER", nullptr), lpt1("MRVN_LPT1", nullptr);
    Printer lpt(PrinterSettings::FromEnvironment());
    int result = 0;
    EXPECT_LT(SecondsOf([&] { result = lpt.Open("LPT1:"); }), 1.0);
    EXPECT_EQ(result, 68);
    EXPECT_FALSE(lpt.IsOpen());
}

// The text job's bytes: each character the code page has as itself, every other one as the
// ASCII look-alike of its glyph; never a control code but the line ends, whatever the code
// page (Windows's own best-fit tables would make ← an ESC in code page 437).
TEST(PrinterSpooler, ATextJobGetsTheAnsiCodePageWithoutControlCodes) {
    const struct {
        unsigned codePage;
        std::string utf8, bytes;
    } cases[] = {
        {1252, "╔═╗ Nürnberg ½ • €\r\n", "+-+ N\xFCrnberg \xBD \x95 \x80\r\n"},
        {1252, "←[2J○♪\r\n", "<[2Jo?\r\n"},
        {437, "╔═╗ Nürnberg ½\r\n", "\xC9\xCD\xBB N\x81rnberg \xAB\r\n"},
        {437, "←•○", "<oo"},
        {1251, "Ж ü", "\xC6 u"},
        {65001, "╔═╗ ←\r\n", "╔═╗ ←\r\n"},
        {1252, "bad \xff", "bad ?"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrinterTextForCodePage(c.utf8, c.codePage), c.bytes) << c.codePage << ": " << c.utf8;
    for (const unsigned codePage : {1252u, 437u, 850u, 1251u, 932u}) {
        std::string every;
        for (int code = 1; code < 256; ++code) every += static_cast<char>(code);
        for (const char b : PrinterTextForCodePage(printertext::SpoolerUtf8(every), codePage)) {
            const auto u = static_cast<unsigned char>(b);
            EXPECT_FALSE((u < 32 && u != '\r' && u != '\n') || u == 127) << "code page " << codePage << " gives " << int(u);
        }
    }
}
#endif
