// soak: plays a student at random (or replays one) on the real main window and checks the
// rules of the experiment after every action. Exit status 0 only for a clean run.
#include "Driver.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFont>
#include <QTimeZone>
#include <cstdio>

namespace {

// The bytes are written by length rather than as a terminated string, and flushed at once, so
// whatever was printed is already out if the process later dies by a signal with its buffers
// unwritten.
void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

QString usage()
{
    return QStringLiteral(
        "usage: soak [--seed N|daily] [--actions K] [--replay FILE] [--journal FILE|none]\n"
        "            [--real-audio] [--report PATH] [--shrink-seconds S] [--hang-seconds S]\n"
        "            [--messages] [--verbose]\n"
        "  --seed N        the seed of the student's and the apparatus's chance (default 1);\n"
        "                  'daily' takes the day number, so that every day soaks a new run\n"
        "  --actions K     how many actions to play (default 1000)\n"
        "  --replay FILE   plays exactly the actions of FILE (a journal or a shrunk list)\n"
        "  --journal FILE  where every action is written before it runs (default\n"
        "                  soak-SEED.actions in the current folder, kept only after a failure)\n"
        "  --real-audio    the system's sound output instead of the recording one\n"
        "  --report PATH   the report program the menu starts (default: none exists)\n"
        "  --messages      lists every message box the program showed\n"
        "Exit status: 0 clean, 1 a rule broke, 2 wrong arguments, 3 a hang; a crash ends\n"
        "with its signal after saying which action it was.\n");
}

// The offscreen platform cannot grab the keyboard or raise windows, and says so on every popup;
// that is no news. Everything else Qt says is passed on.
QtMessageHandler g_previousHandler = nullptr;
// Messages are matched by their opening words only. g_previousHandler is still null between the
// installing of this handler and the assignment in main, and a message arriving in that moment is
// dropped.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // This has to come before the QApplication, which picks its platform plugin while it is
    // constructed. A value already in the environment wins, so a run can be watched on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed ahead of the application object so that messages from its construction pass
    // through the filter too.
    g_previousHandler = qInstallMessageHandler(quietPlatform);
    // As the program starts: its names, its rounding of screen scales, its font.
    QApplication::setApplicationName(QStringLiteral("spectrograph"));
    // Qt takes this policy only before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // A size in pixels, unlike one in points, does not change with the screen's logical
    // resolution.
    font.setPixelSize(13);
    application.setFont(font);

    soak::Options options;
    QString replayFile, journal;
    bool journalGiven = false, seedGiven = false, listMessages = false, dailySeed = false;
    // QApplication has already taken out the options Qt itself understands, such as -platform;
    // mid(1) then drops the program's name.
    const QStringList args = application.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the word after the option and moves i onto it, so the loop does not read it again
        // as an option. With "--seed 7" at i = 0 it returns args[1], leaves i at 1, and the loop
        // goes on at 2. The next word is taken even if it begins with dashes.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                print(stderr, QStringLiteral("soak: %1 needs a value\n").arg(a) + usage());
                std::exit(2);
            }
            return args[++i];
        };
        bool ok = true;
        if (a == QLatin1String("--seed")) {
            const QString v = value();
            seedGiven = true;
            if (v == QLatin1String("daily")) {
                dailySeed = true;
                options.seed = std::uint32_t(QDate::currentDate().toJulianDay());
            } else {
                // toUInt clears ok for a negative number, for anything that is not a number and
                // for values above 4294967295; 0 is a valid seed.
                options.seed = v.toUInt(&ok);
            }
        } else if (a == QLatin1String("--actions")) {
            options.actions = value().toInt(&ok);
            // A failed toInt returns 0, which would pass the range test alone, so the earlier ok
            // has to be kept in the condition.
            ok = ok && options.actions >= 0;
        } else if (a == QLatin1String("--replay")) {
            replayFile = value();
        } else if (a == QLatin1String("--journal")) {
            journal = value();
            journalGiven = true;
        } else if (a == QLatin1String("--real-audio")) {
            options.realAudio = true;
        } else if (a == QLatin1String("--report")) {
            options.reportProgram = value();
        } else if (a == QLatin1String("--shrink-seconds")) {
            options.shrinkSeconds = value().toInt(&ok);
        } else if (a == QLatin1String("--hang-seconds")) {
            options.hangSeconds = value().toInt(&ok);
            // Unlike the number of actions, 0 is refused here.
            ok = ok && options.hangSeconds > 0;
        } else if (a == QLatin1String("--messages")) {
            listMessages = true;
        } else if (a == QLatin1String("--verbose")) {
            options.verbose = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            print(stdout, usage());
            return 0;
        } else {
            ok = false;
        }
        if (!ok) {
            // a still refers to the option after value() has moved i, so "--actions x" is reported
            // as "--actions", not as "x".
            print(stderr, QStringLiteral("soak: cannot use \"%1\"\n").arg(a) + usage());
            return 2;
        }
    }

    // Done after the whole command line is read, so the order of the options does not matter to
    // what is decided here.
    if (!replayFile.isEmpty()) {
        QFile file(replayFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            print(stderr, QStringLiteral("soak: cannot read %1\n").arg(replayFile));
            return 2;
        }
        const QString text = QString::fromUtf8(file.readAll());
        QString error;
        options.replay = soak::readActions(text, &error);
        if (!options.replay) {
            // Both texts go into one arg call, which fills the places in a single pass; a "%2"
            // inside the file's name is therefore left alone.
            print(stderr, QStringLiteral("soak: %1: %2\n").arg(replayFile, error));
            return 2;
        }
        // The seed also drives the apparatus, so the same actions under another seed could go
        // differently. A seed on the command line wins over the one in the file; with neither, the
        // default stays.
        if (!seedGiven)
            if (std::optional<std::uint32_t> seed = soak::seedOf(text))
                options.seed = *seed;
        // The length of the list replaces whatever --actions said.
        options.actions = int(options.replay->size());
        // Without this, replaying soak-7.actions with seed 7 would choose that very file as its
        // journal, and a clean run removes its journal at the end.
        if (!journalGiven)
            journal = QStringLiteral("none");
        if (!args.contains(QStringLiteral("--shrink-seconds")))
            options.shrinkSeconds = 0;
    }
    // The name can be formed only now, because a replayed file may have changed the seed.
    if (journal.isEmpty())
        journal = QStringLiteral("soak-%1.actions").arg(options.seed);
    // For "none" options.journal is left untouched; the code below takes an empty one to mean that
    // there is no journal.
    if (journal != QLatin1String("none"))
        options.journal = journal;

    // Printed before the run, so the seed is known even if the run crashes or hangs. The journal's
    // path is filled in last, so no later arg can mistake a percent sign in it for a place.
    print(stdout, QStringLiteral("soak: seed %1%2, %3 %4 actions%5\n")
                      .arg(options.seed)
                      .arg(dailySeed ? QStringLiteral(" (the day's seed)") : QString())
                      .arg(options.replay ? QStringLiteral("replaying") : QStringLiteral("playing"))
                      .arg(options.actions)
                      .arg(options.journal.isEmpty() ? QString() : QStringLiteral(", journal ") + options.journal));

    const soak::Outcome outcome = soak::run(options);

    if (listMessages) {
        print(stdout, QStringLiteral("soak: %1 message boxes\n").arg(outcome.messages.size()));
        for (const QString &m : outcome.messages)
            print(stdout, QStringLiteral("  message %1\n").arg(m));
        print(stdout, QStringLiteral("soak: %1 sounds opened\n").arg(outcome.sounds.size()));
    }
    if (outcome.clean) {
        print(stdout, QStringLiteral("soak: clean: %1 actions in %2 s; %3 exposures ended, %4 interrupted, %5 plan steps "
                                     "written, %6 reports saved, %7 restarts, %8 message boxes\n")
                          .arg(outcome.actionsRun)
                          .arg(outcome.seconds, 0, 'f', 1)
                          .arg(outcome.exposuresEnded)
                          .arg(outcome.exposuresInterrupted)
                          .arg(outcome.dialogsConfirmed)
                          .arg(outcome.reportsSaved)
                          .arg(outcome.restarts)
                          .arg(outcome.messages.size()));
        // A journal named with --journal is removed as well, not just the default one.
        if (!options.journal.isEmpty())
            QFile::remove(options.journal);
        return 0;
    }

    print(stdout, QStringLiteral("soak: FAILED: seed %1, action %2: %3\n")
                      .arg(options.seed)
                      .arg(outcome.failedAt)
                      .arg(outcome.violation));
    if (!options.journal.isEmpty())
        print(stdout, QStringLiteral("soak: the %1 actions up to it are in %2; replay them with: soak --replay %2\n")
                          .arg(outcome.failedAt)
                          .arg(options.journal));
    // Without a shrunk list the full list of actions played stands in for it. The reference points
    // into outcome, so nothing is copied.
    const QList<soak::Action> &list = outcome.minimal.isEmpty() ? outcome.actions : outcome.minimal;
    QString listFile;
    // A separate file is written only for a shrunk list, and the journal with the full run stays
    // beside it.
    if (!outcome.minimal.isEmpty() && !options.journal.isEmpty()) {
        listFile = options.journal;
        // soak-7.actions becomes soak-7-shortest.actions; a journal called run.txt has nothing to
        // remove and gives run.txt-shortest.actions.
        listFile.replace(QLatin1String(".actions"), QString());
        listFile += QStringLiteral("-shortest.actions");
        QFile out(listFile);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            out.write(soak::writeActions(list, options.seed,
                                         QStringLiteral("breaks: %1").arg(outcome.violation)).toUtf8());
    }
    print(stdout, QStringLiteral("soak: %1 actions break the rule%2%3:\n")
                      .arg(list.size())
                      .arg(outcome.minimal.isEmpty() ? QString() : QStringLiteral(" (shrunk from %1)").arg(outcome.failedAt))
                      .arg(listFile.isEmpty() ? QString() : QStringLiteral(", replay them with: soak --replay ") + listFile));
    // The list is printed in the same format as the file, seed included, so it can be copied from
    // the output and replayed even when no journal was kept.
    print(stdout, soak::writeActions(list, options.seed, {}));
    return 1;
}
