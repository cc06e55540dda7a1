// The printer ports on this host: where MRVN_LPT1 and MRVN_LPT2 send them, and how each kind of
// sink takes the bytes, refuses them, or gives up in time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Sets an environment variable for the life of the object, and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PrinterSink Device(const std::string& path) { return {PrinterSink::Kind::Device, path, {}}; }
PrinterSink Spooler(std::vector<std::string> command) { return {PrinterSink::Kind::Spooler, "", std::move(command)}; }

Printer PortOne(PrinterSink sink) {
    PrinterSettings s;
    s.Port[0] = std::move(sink);
    return Printer(s);
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(PrinterSettings, TheEnvironmentPointsEachPort) {
    using K = PrinterSink::Kind;
    const struct {
        const char* value;
        int port;
        bool spooler;
        K kind;
        std::string path;
        std::vector<std::string> command;
    } cases[] = {
        {nullptr, 1, true, K::Spooler, "", {"lp"}},
        {"", 2, true, K::Spooler, "", {"lp"}},
        {nullptr, 1, false, K::Device, "/dev/lp0", {}},
        {nullptr, 2, false, K::Device, "/dev/lp1", {}},
        {"off", 1, true, K::None, "", {}},
        {"|lp -d office", 1, false, K::Spooler, "", {"lp", "-d", "office"}},
        {"|  lpr\t-P  back room ", 2, true, K::Spooler, "", {"lpr", "-P", "back", "room"}},
        {"|", 1, true, K::None, "", {}},
        {"/dev/usb/lp0", 1, true, K::Device, "/dev/usb/lp0", {}},
        {"printout.txt", 2, true, K::Device, "printout.txt", {}},
    };
    for (const auto& c : cases) {
        const PrinterSink sink = PrinterSettings::SinkFor(c.value, c.port, c.spooler);
        const std::string what = c.value != nullptr ? c.value : "(unset)";
        EXPECT_EQ(sink.Type, c.kind) << what;
        EXPECT_EQ(sink.Path, c.path) << what;
        EXPECT_EQ(sink.Command, c.command) << what;
    }
    // Each port from its own variable.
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

TEST(Printer, AFileGetsTheBytesAsWrittenAndIsAppendedTo) {
    TempDir f;
    Printer lpt = PortOne(Device(f.Host("print.out")));
    for (const std::string text : {"first\r\n", "\xC9\xCD\xBB second\r\n"}) {
        ASSERT_EQ(lpt.Open("lpt1"), 0);
        EXPECT_TRUE(lpt.IsOpen());
        EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
        EXPECT_EQ(lpt.Write(text), 0);
        EXPECT_EQ(lpt.Close(), 0);
        EXPECT_FALSE(lpt.IsOpen());
    }
    EXPECT_EQ(Slurp(f.Host("print.out")), std::string("\0first\r\n\0\xC9\xCD\xBB second\r\n", 21));
    struct stat st {};
    ASSERT_EQ(::stat(f.Host("print.out").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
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
    ASSERT_EQ(::mkfifo(f.Host("fifo").c_str(), 0600), 0);
    const std::string missingDevice = "/dev/mrvn-no-such-printer";
    const struct { const char* what; PrinterSink sink; } cases[] = {
        {"a FIFO that no one reads", Device(f.Host("fifo"))},
        {"a device that is not there", Device(missingDevice)},
        {"a folder that is not there", Device(f.Host("no-folder/print.out"))},
        {"a folder", Device(f.path)},
        {"a port that is off", PrinterSink{}},
        {"a spooler that cannot be started", Spooler({f.Host("no-such-lp")})},
    };
    for (const auto& c : cases) {
        Printer lpt = PortOne(c.sink);
        int result = 0;
        EXPECT_LT(SecondsOf([&] { result = lpt.Open("LPT1:"); }), 1.0) << c.what;
        EXPECT_EQ(result, 68) << c.what;
        EXPECT_FALSE(lpt.IsOpen()) << c.what;
        EXPECT_EQ(lpt.Write("x"), 25) << c.what;
        EXPECT_EQ(lpt.Close(), 0) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(missingDevice));
}

TEST(Printer, ADeviceThatStopsTakingBytesTimesOutAndTakesNothingMore) {
    TempDir f;
    ASSERT_EQ(::mkfifo(f.Host("fifo").c_str(), 0600), 0);
    const int reader = ::open(f.Host("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PrinterSettings s;
    s.Port[0] = Device(f.Host("fifo"));
    s.WriteTimeoutMs = 200;
    Printer lpt(s);
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_EQ(lpt.Write(std::string(1, '\0')), 0);
    // The reader reads nothing, so the pipe fills up.
    const std::string page(1 << 20, 'x');
    int result = 0;
    const double waited = SecondsOf([&] { result = lpt.Write(page); });
    EXPECT_EQ(result, 24);
    EXPECT_GE(waited, 0.15);
    EXPECT_LT(waited, 2.0);
    EXPECT_LT(SecondsOf([&] { result = lpt.Write("more"); }), 0.05);
    EXPECT_EQ(result, 24);
    EXPECT_EQ(lpt.Close(), 24);
    ::close(reader);
}

TEST(Printer, AReaderThatGoesAwayIsAFaultNotTheEndOfTheProgram) {
    TempDir f;
    ASSERT_EQ(::mkfifo(f.Host("fifo").c_str(), 0600), 0);
    const int reader = ::open(f.Host("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Printer lpt = PortOne(Device(f.Host("fifo")));
    ASSERT_EQ(lpt.Open("LPT1:"), 0);
    EXPECT_EQ(lpt.Write("ab"), 0);
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 2);
    EXPECT_EQ(std::string(got, 2), "ab");
    ::close(reader);
    EXPECT_EQ(lpt.Write("cd"), 25);  // SIGPIPE would have ended the test binary here
    EXPECT_EQ(lpt.Close(), 25);
}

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
