// The command line: --help and --version answer without a window (and fail when the answer
// cannot be written), anything not understood is refused in one line with status 2, and Qt's
// own options are left to Qt.
#include "app/Program.h"
#include "support/NamedRows.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using app::CommandLine;
using testing_support::NamedRow;
using testing_support::RowName;

namespace {

struct Arguments : NamedRow {
    QStringList arguments;
    CommandLine::Action action;
    const char *wrong = ""; // the argument named as not understood
    bool missingValue = false;
};

class CommandLineReading : public ::testing::TestWithParam<Arguments> {};

TEST_P(CommandLineReading, TellsWhatIsAskedFor)
{
    const Arguments &row = GetParam();
    const CommandLine c = app::parseCommandLine(row.arguments);
    EXPECT_EQ(c.action, row.action);
    EXPECT_EQ(c.wrongArgument, QString::fromLatin1(row.wrong));
    EXPECT_EQ(c.missingValue, row.missingValue);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineReading,
    ::testing::Values(
        Arguments{{"Nothing"}, {}, CommandLine::Run},
        Arguments{{"Help"}, {QStringLiteral("--help")}, CommandLine::Help},
        Arguments{{"ShortHelp"}, {QStringLiteral("-h")}, CommandLine::Help},
        Arguments{{"Version"}, {QStringLiteral("--version")}, CommandLine::Version},
        Arguments{{"ShortVersion"}, {QStringLiteral("-v")}, CommandLine::Version},
        Arguments{{"QtOptionWithItsValue"}, {QStringLiteral("-platform"), QStringLiteral("offscreen")}, CommandLine::Run},
        Arguments{{"QtOptionWithTwoDashes"}, {QStringLiteral("--style"), QStringLiteral("fusion")}, CommandLine::Run},
        Arguments{{"QtOptionWithAttachedValue"}, {QStringLiteral("-stylesheet=a.qss")}, CommandLine::Run},
        Arguments{{"QtFlag"}, {QStringLiteral("-reverse")}, CommandLine::Run},
        // The value of a Qt option is not read as an option of ours.
        Arguments{{"ValueThatLooksLikeHelp"}, {QStringLiteral("-qwindowtitle"), QStringLiteral("--help")}, CommandLine::Run},
        Arguments{{"HelpAfterAQtOption"}, {QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("--help")}, CommandLine::Help},
        Arguments{{"UnknownOption"}, {QStringLiteral("--bogus")}, CommandLine::Wrong, "--bogus"},
        Arguments{{"UnknownShortOption"}, {QStringLiteral("-x")}, CommandLine::Wrong, "-x"},
        Arguments{{"PlainWord"}, {QStringLiteral("plate.txt")}, CommandLine::Wrong, "plate.txt"},
        Arguments{{"LoneDash"}, {QStringLiteral("-")}, CommandLine::Wrong, "-"},
        Arguments{{"FlagGivenAValue"}, {QStringLiteral("-reverse=yes")}, CommandLine::Wrong, "-reverse=yes"},
        Arguments{{"HelpGivenAValue"}, {QStringLiteral("--help=me")}, CommandLine::Wrong, "--help=me"},
        Arguments{{"QtOptionWithoutItsValue"}, {QStringLiteral("-platform")}, CommandLine::Wrong, "-platform", true},
        Arguments{{"WrongBeforeHelp"}, {QStringLiteral("--bogus"), QStringLiteral("--help")}, CommandLine::Wrong, "--bogus"}),
    RowName());

// The built program, run the way a user runs it from a terminal that has no display: were a
// window opened, Qt would stop the program for want of a display. `output` replaces the
// standard output (a file or a device such as /dev/full) when given.
struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome runProgram(const QStringList &arguments, const QString &output = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QDir::rootPath());
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    p.start(QDir::current().absoluteFilePath(QStringLiteral("spectrograph")), arguments);
    Outcome r;
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(ProgramOptions, HelpAndVersionPrintAndEndWithoutAWindow)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral("spectrograph"))) << "run in the build folder";
    const Outcome help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0) << qPrintable(help.err);
    EXPECT_EQ(help.out, app::usageText());
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("用法：spectrograph")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
    EXPECT_TRUE(help.err.isEmpty()) << qPrintable(help.err);

    // The version on the first line, the licence on the next.
    const Outcome version = runProgram({QStringLiteral("-v")});
    EXPECT_EQ(version.status, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, app::versionText());
    const QStringList lines = version.out.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("spectrograph " SPECTRO_VERSION));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("许可证：GPL-3.0-or-later"))) << qPrintable(lines[1]);
}

// A wrong command line gets one line on the standard error that names the argument and points
// at --help, and status 2.
struct Refusal : NamedRow {
    QStringList arguments;
    const char *says;
};

class ProgramRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ProgramRefusal, SaysWhatIsWrongInOneLineAndEndsWithStatusTwo)
{
    const Refusal &row = GetParam();
    const Outcome r = runProgram(row.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
    EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n'))) << qPrintable(r.err);
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << qPrintable(r.err);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("spectrograph："))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.says))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("用 --help 查看用法"))) << qPrintable(r.err);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramRefusal,
    ::testing::Values(Refusal{{"UnknownOption"}, {QStringLiteral("--foo")}, "未知选项“--foo”"},
                      Refusal{{"UnknownShortOption"}, {QStringLiteral("-x")}, "未知选项“-x”"},
                      Refusal{{"UnknownBeforeHelp"}, {QStringLiteral("--bogus"), QStringLiteral("--help")}, "未知选项“--bogus”"},
                      Refusal{{"QtOptionWithoutItsValue"}, {QStringLiteral("-platform")}, "选项“-platform”缺少值"},
                      Refusal{{"PlainWord"}, {QStringLiteral("plate.txt")}, "不认识的参数“plate.txt”"},
                      Refusal{{"LoneDash"}, {QStringLiteral("-")}, "不认识的参数“-”"}),
    RowName());

// An answer that cannot be written is an error: status 1 and the reason on the standard error.
class ProgramAnswerUnwritten : public ::testing::TestWithParam<const char *> {};

TEST_P(ProgramAnswerUnwritten, EndsWithStatusOne)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    const Outcome r = runProgram({QLatin1String(GetParam())}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.status, 1) << qPrintable(r.err);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("spectrograph：无法写入标准输出："))) << qPrintable(r.err);
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << qPrintable(r.err);
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramAnswerUnwritten,
                         ::testing::Values("--help", "-h", "--version", "-v"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string name;
                             for (const char *c = info.param; *c; ++c)
                                 if (*c != '-')
                                     name += *c;
                             return name;
                         });

} // namespace
