// The BIOS printer and serial services over the sinks LPT1 and COM1 can be set to:
// the status bytes a program sees, and what reaches the file behind the port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/bios/bios.h"
#include "host/bios/devices.h"
#include "host/dos/machine.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

namespace {

// A file that can't be opened reads as empty, so callers can't tell it from a file that received
// nothing. Binary mode and the byte-by-byte loop keep NULs and escape codes intact.
std::string ReadAll(const std::filesystem::path& file) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        // c is an int so that a 0xFF byte isn't taken for EOF.
        for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
        std::fclose(f);
    }
    return bytes;
}

// One call of interrupt 17h and the status it must give.
struct Call {
    std::uint8_t function;
    // Unused by status calls, for which the tables pass 0.
    std::uint8_t byte;
    std::uint8_t status;
};

TEST(PrinterPorts, ParallelStatusFollowsTheSimulatedPrinter) {
    constexpr std::uint8_t P = bios::kPrintByte, S = bios::kPrinterStatus;
    struct Case {
        const char* options;  // after "sim:FILE"
        std::vector<Call> calls;
        std::string received;
    };
    // In "paper@1/2" the fault starts once one byte has been taken and lasts two calls, of either
    // kind: after 'a', a status call and the refused 'b' both give 0x38, then the printer is ready
    // again. With ":print" the fault waits for the next print call, so the status call before it
    // still gives 0x90. Without a "/" count it lasts through all the calls made here. Several
    // faults count the same stream of accepted bytes: "offline@2/1" strikes at the third byte.
    const Case cases[] = {
        {"", {{S, 0, 0x90}, {P, 'a', 0x90}, {P, 'b', 0x90}, {S, 0, 0x90}}, "ab"},
        {",paper@1/2", {{P, 'a', 0x90}, {S, 0, 0x38}, {P, 'b', 0x38}, {S, 0, 0x90}, {P, 'b', 0x90}}, "ab"},
        {",offline@0/1", {{S, 0, 0x08}, {P, 'a', 0x90}}, "a"},
        {",timeout@0/1", {{P, 'a', 0x19}, {P, 'a', 0x90}}, "a"},
        {",paper@1/2:print",
         {{P, 'a', 0x90}, {S, 0, 0x90}, {P, 'b', 0x38}, {S, 0, 0x38}, {S, 0, 0x90}, {P, 'b', 0x90}},
         "ab"},
        {",paper@1", {{P, 'a', 0x90}, {S, 0, 0x38}, {S, 0, 0x38}, {S, 0, 0x38}, {P, 'b', 0x38}}, "a"},
        {",paper@0/1,offline@2/1",
         {{S, 0, 0x38}, {P, 'a', 0x90}, {P, 'b', 0x90}, {P, 'c', 0x08}, {P, 'c', 0x90}},
         "abc"},
    };
    for (const Case& c : cases) {
        dos::Machine machine;
        test::TempDir dir;
        const auto file = dir.path() / "out.prn";
        {
            bios::Devices devices("sim:" + file.string() + c.options, "");
            // Taken after the devices are set up, so that only the service calls below are
            // counted.
            const std::uint64_t before = machine.DeviceCalls();
            for (std::size_t i = 0; i < c.calls.size(); ++i)
                EXPECT_EQ(bios::PrinterService(c.calls[i].function, 0, c.calls[i].byte), c.calls[i].status)
                    << c.options << " call " << i;
            EXPECT_EQ(machine.DeviceCalls() - before, c.calls.size()) << "every call counts as device activity";
        }
        // Read after the block has destroyed the devices, so the port is closed by then.
        EXPECT_EQ(ReadAll(file), c.received) << c.options << ": a refused byte is not recorded";
    }
}

TEST(PrinterPorts, APortWithNoWorkingPrinterIsNotConnected) {
    dos::Machine machine;
    test::TempDir dir;
    const std::string missing = (dir.path() / "no" / "such" / "dir").string();
    // In order: no setting, a path in a directory that doesn't exist, a simulator without a file,
    // an unknown fault, a count that isn't a number, a misspelled ":print", and a pipe without a
    // command.
    for (const std::string& setting :
         {std::string(""), missing, std::string("sim:"), std::string("sim:x,smoke@1"), std::string("sim:x,paper@z"),
          std::string("sim:x,paper@1:prin"), std::string("|")}) {
        // The same setting goes to LPT1 and COM1, so both parsers' refusals are seen: the parallel
        // port gives 0x18, the serial port sets its time-out bit.
        bios::Devices devices(setting, setting);
        EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 0, 0), 0x18) << setting;
        EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, 'a'), 0x18) << setting;
        EXPECT_EQ(bios::SerialService(bios::kSendSerial, 0, 'a') & 0x8000, 0x8000) << setting;
        EXPECT_EQ(bios::SerialService(bios::kSerialStatus, 0, 0) & 0x30, 0) << setting;
    }
    // LPT1 works here, so the 0x18 can come only from the port number 1.
    bios::Devices devices("sim:" + (dir.path() / "x").string(), "");
    EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 1, 0), 0x18) << "there is no LPT2";
}

TEST(PrinterPorts, FilesAndPipesReceiveTheBytesAppended) {
    dos::Machine machine;
    test::TempDir dir;
    const auto file = dir.path() / "lpt1.prn";
    const auto piped = dir.path() / "piped.prn";
    {
        // Earlier contents, which must survive: the port appends and doesn't truncate.
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
    }
    {
        bios::Devices devices(file.string(), "|dd status=none of=" + piped.string());
        // The length is given because the text ends in a NUL, which a plain literal would lose.
        // The NUL and the escape show that bytes pass through unchanged.
        for (char c : std::string("new\x1b\x00", 5)) {
            EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, static_cast<std::uint8_t>(c)), 0x90);
            EXPECT_EQ(bios::SerialService(bios::kSendSerial, 0, static_cast<std::uint8_t>(c)) & 0x8000, 0);
        }
        for (const auto kind : {bios::PortKind::parallel, bios::PortKind::serial}) {
            // Ending a job doesn't block: it answers "printing" until the job is over, so it is
            // polled.
            bios::JobEnd end;
            while ((end = bios::EndPrinterJob(kind, 0)) == bios::JobEnd::printing) continue;
            EXPECT_EQ(end, bios::JobEnd::printed);
        }
        // Read while the devices still exist, so it is the end of the job, not their destruction,
        // that must have waited for dd.
        EXPECT_EQ(ReadAll(piped), std::string("new\x1b\x00", 5)) << "the command has ended once the job has";
    }
    EXPECT_EQ(ReadAll(file), std::string("oldnew\x1b\x00", 8));
}

TEST(PrinterPorts, SerialPortTimesOutWithoutCarrierWhileTheSimulatedPrinterIsFaulty) {
    dos::Machine machine;
    test::TempDir dir;
    const auto file = dir.path() / "com1.prn";
    {
        // One byte is taken, then two calls meet the fault: the send of 'b' and the status call.
        // The second send of 'b' goes through, so the file holds "ab" with no repeat.
        bios::Devices devices("", "sim:" + file.string() + ",offline@1/2");
        EXPECT_EQ(bios::SerialService(bios::kInitialiseSerial, 0, 0xE3), 0x6030);
        // The low byte of a send's result is the character sent; the high byte is the line status.
        EXPECT_EQ(bios::SerialService(bios::kSendSerial, 0, 'a'), 0x6000 | 'a');
        EXPECT_EQ(bios::SerialService(bios::kSendSerial, 0, 'b'), 0x8000 | 'b');
        EXPECT_EQ(bios::SerialService(bios::kSerialStatus, 0, 0), 0x8000) << "no clear to send, no data set ready";
        EXPECT_EQ(bios::SerialService(bios::kSendSerial, 0, 'b'), 0x6000 | 'b');
    }
    EXPECT_EQ(ReadAll(file), "ab");
}

// A FIFO is a printer that is busy until someone reads it; then it takes bytes,
// which it holds until the program pauses, and goes busy again once its reader
// stops reading and the bytes held fill the port.
TEST(PrinterPorts, AFifoIsBusyUntilItsReaderTakesTheBytes) {
    dos::Machine machine;
    test::TempDir dir;
    const auto fifo = dir.path() / "lpt1";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    bios::Devices devices(fifo.string(), "");
    EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 0, 0), 0x19) << "no reader: time-out";
    EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, 'a'), 0x19);
    // Non-blocking, so that reading an empty FIFO returns -1 at once. A 0 would mean that no
    // writer has it open, so the -1 below also shows that the port holds its end.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 0, 0), 0x90);
    for (char c : std::string("abc"))
        EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, static_cast<std::uint8_t>(c)), 0x90);
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), -1) << "held until the program pauses";
    bios::PausePorts();
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    EXPECT_EQ(std::string(got, 3), "abc");
    // Three bytes for "abc"; the 'a' refused before there was a reader adds nothing.
    EXPECT_EQ(machine.BytesSent(), 3u) << "refused bytes are not counted";

    // Nobody reads any more: the FIFO and then the port fill up.
    std::uint64_t taken = 0;
    while (bios::PrinterService(bios::kPrintByte, 0, static_cast<std::uint8_t>(taken)) == 0x90) ++taken;
    EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 0, 0), 0x19);
    // One byte more than expected, so that a duplicated byte would be read too and make the totals
    // differ.
    std::vector<std::uint8_t> all(taken + 1);
    std::uint64_t read = 0;
    while (read < taken) {
        // Each read makes room in the FIFO, and the pause moves held bytes into it. Without the
        // pause a read could find the FIFO empty and return -1.
        bios::PausePorts();
        const ssize_t n = ::read(reader, all.data() + read, all.size() - read);
        ASSERT_GT(n, 0);
        read += static_cast<std::uint64_t>(n);
    }
    EXPECT_EQ(read, taken) << "every byte taken came out once";
    for (std::uint64_t i = 0; i < taken; ++i) ASSERT_EQ(all[i], static_cast<std::uint8_t>(i)) << "in order, at " << i;
    EXPECT_EQ(bios::PrinterService(bios::kPrinterStatus, 0, 0), 0x90) << "ready again once read";
    ::close(reader);
}

}  // namespace

// A command that stops reading part-way through a job loses it: the port fails
// (its words say how) until the program has shown its fault box, and the next
// byte offered then starts a new run that gets the whole job before it.
TEST(PrinterPorts, ACommandThatLosesTheJobGetsAllOfItAgainAfterTheFaultBox) {
    dos::Machine machine;
    test::TempDir dir;
    const auto received = dir.path() / "received.prn", tried = dir.path() / "tried", flaky = dir.path() / "flaky.sh";
    // The first run finds no marker file, creates it, reads ten bytes and exits. Any later run
    // finds the marker and copies its whole input to the received file.
    test::WriteFile(flaky, "if [ -e " + tried.string() + " ]; then exec cat > " + received.string() + "; fi\ntouch " +
                               tried.string() + "\nexec head -c 10 > /dev/null\n");
    // Far longer than the ten bytes the first run reads, so the loss shows while bytes are still
    // being offered. As 7 is odd, the values repeat only every 256 bytes, and a lost or repeated
    // byte would show in the comparison.
    std::vector<std::uint8_t> job(100'000);
    for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<std::uint8_t>(i * 7);
    bios::Devices devices("|sh " + flaky.string(), "");
    int faults = 0;
    for (const std::uint8_t byte : job) {
        // Offers the same byte until it is taken, as a program retrying would. Status 0x19 means
        // try again; 0x18 means the command has failed, and the words must be read before the
        // pause clears the fault.
        for (std::uint8_t status; (status = bios::PrinterService(bios::kPrintByte, 0, byte)) != 0x90;) {
            ASSERT_TRUE(status == 0x18 || status == 0x19) << int{status};
            if (status == 0x19) continue;  // busy: the byte is offered again
            ++faults;
            EXPECT_EQ(bios::PrinterFaultWords(bios::PortKind::parallel, 0), "sh stopped reading after 10 bytes");
            bios::PausePorts();  // the fault box, answered with Continue
        }
    }
    bios::JobEnd end;
    while ((end = bios::EndPrinterJob(bios::PortKind::parallel, 0)) == bios::JobEnd::printing) continue;
    EXPECT_EQ(end, bios::JobEnd::printed);
    // Only the first run fails; the second gets the bytes already accepted as well as the rest.
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(test::ReadBytes(received), job) << "the whole job, once";
    EXPECT_EQ(bios::PrinterFaultWords(bios::PortKind::parallel, 0), "");
}

// The words of a printer command are taken as the shell would take them, and
// nothing that only a shell could run is run.
TEST(PrinterPorts, CommandWordsFollowTheShellsQuoting) {
    dos::Machine machine;
    test::TempDir dir;
    const std::string spaced = (dir.path() / "a b.prn").string();
    struct Case {
        std::string command;
        bool runs;
    };
    // The first three name the same file, with its space protected by double quotes, single quotes
    // or a backslash. The others need a shell (command substitution in both forms, a second
    // command) or leave a quote open, and must be refused.
    const Case cases[] = {
        {"dd status=none of=\"" + spaced + "\"", true},
        {"dd status=none 'of=" + spaced + "'", true},
        {"dd status=none of=" + dir.path().string() + "/a\\ b.prn", true},
        {"dd status=none of=\"$(echo " + spaced + ")\"", false},
        {"dd status=none of=`echo x`", false},
        {"dd status=none of=x; touch " + spaced, false},
        {"dd status=none of=\"" + spaced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clears the previous case's output, so that a case can't pass on a file it didn't write.
        std::filesystem::remove(spaced);
        bios::Devices devices("|" + c.command, "");
        // A refused command already shows at the first byte, as a port that isn't connected.
        EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, 'x'), c.runs ? 0x90 : 0x18);
        if (!c.runs) {
            EXPECT_TRUE(
                bios::PrinterFaultWords(bios::PortKind::parallel, 0).starts_with("Printer command not understood: "));
            continue;
        }
        bios::JobEnd end;
        while ((end = bios::EndPrinterJob(bios::PortKind::parallel, 0)) == bios::JobEnd::printing) continue;
        EXPECT_EQ(end, bios::JobEnd::printed);
        EXPECT_EQ(ReadAll(spaced), "x");
    }
}

// A printer device the user may not write to is not connected, and the box and
// standard error say why, with the group that may write to it.
TEST(PrinterPorts, APrinterTheUserMayNotWriteToSaysSo) {
    dos::Machine machine;
    test::TempDir dir;
    // Another user must be able to search the directory. Otherwise the refusal could come from the
    // directory and not from the device's own mode.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all & ~std::filesystem::perms::others_write);
    const auto device = dir.path() / "lp0";
    test::WriteFile(device, "");
    // The owner's bits decide for the owner even when the owner is in the group, so an ordinary
    // user running the test is refused as well.
    ASSERT_EQ(::chmod(device.c_str(), 0020), 0);  // only its group may write
    struct stat file;
    ASSERT_EQ(::stat(device.c_str(), &file), 0);
    const std::string group = ::getgrgid(file.st_gid)->gr_name;
    // Root may write anywhere: the test runs the port as another user, in
    // another group, then.
    const bool root = ::geteuid() == 0;
    // Holds root's supplementary groups until they are put back at the end.
    std::vector<gid_t> groups(64);
    if (root) {
        const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
        ASSERT_GE(count, 0);
        groups.resize(static_cast<std::size_t>(count));
        // The order matters: groups and group id can be changed only while the process is still
        // root, so the user id goes last. The supplementary groups are dropped because one of them
        // could be the device's group and grant access.
        ASSERT_EQ(::setgroups(0, nullptr), 0);
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    testing::internal::CaptureStderr();
    std::string words;
    {
        // Opened under the reduced identity and destroyed before it is given back, so every
        // attempt on the device is made as the unprivileged user.
        bios::Devices devices(device.string(), "");
        EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, 'x'), 0x18);
        // A second refused byte, so that a message repeated for each attempt would show up in the
        // captured text.
        EXPECT_EQ(bios::PrinterService(bios::kPrintByte, 0, 'x'), 0x18);
        words = bios::PrinterFaultWords(bios::PortKind::parallel, 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (root) {
        // The reverse order: the user id comes back first, since only root may restore the group
        // id and the groups.
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
        ASSERT_EQ(::setgroups(groups.size(), groups.data()), 0);
    }
    EXPECT_EQ(words, device.string() + ": Permission denied");
    // The whole of standard error is compared, so one message for the two refused bytes is all
    // that passes.
    EXPECT_EQ(err, "stylink: printer " + device.string() + ": Permission denied (members of group " + group +
                       " may write to it)\n")
        << "told once";
}
