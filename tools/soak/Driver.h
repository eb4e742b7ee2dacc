#pragma once
// The soak: the real main window on the offscreen platform, driven by a stream of actions
// (drawn at random from a seed, or read back from a replay), with the state's and the
// controls' rules checked after every action. It stops at the first broken rule.
#include "Action.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace app {
class TfrmContent;
}

namespace soak {

struct Options {
    std::uint32_t seed = 1;
    int actions = 1000;
    // A replay runs exactly these actions instead of drawing new ones.
    std::optional<QList<Action>> replay;
    // Every action is written here before it runs, so a crash or a hang leaves its list behind;
    // empty: no journal.
    QString journal;
    // The system's sound output instead of the recording one (nothing is heard on the offscreen
    // platform's machines, but the real player and its files are used).
    bool realAudio = false;
    // The report program the menu starts; by default a path where none can be.
    QString reportProgram = QStringLiteral("/nonexistent/soak/REPORT.EXE");
    // After a broken rule, how long the action list may be shrunk to the few actions that
    // still break it; 0: not at all.
    int shrinkSeconds = 60;
    // An action that takes longer than this is taken for a hang.
    int hangSeconds = 60;
    bool verbose = false;
    // Called after every action (tests plant faults with it).
    std::function<void(app::TfrmContent &, int action)> afterAction;
};

struct Outcome {
    bool clean = true;
    int actionsRun = 0;
    // The first broken rule, and the number (1-based) of the action after which it broke.
    QString violation;
    int failedAt = 0;
    // Every action up to the failure (or all of them), and the shortest list found that still
    // breaks a rule of the same kind.
    QList<Action> actions;
    QList<Action> minimal;
    // Every message box the program showed, as "kind: text".
    QStringList messages;
    // What the player opened, in order.
    QStringList sounds;
    int restarts = 0;
    int exposuresEnded = 0;       // at the end of their time
    int exposuresInterrupted = 0; // by Reset or the power
    int reportsSaved = 0;
    int dialogsConfirmed = 0;
    double seconds = 0;
};

// One run (with its restarts after the exit command), and the shrinking after a failure.
Outcome run(const Options &options);

// The category of a broken rule (what a shrunk list must still break): its first words.
QString ruleOf(const QString &violation);

// The lines of a replay file: one action per line; blank lines and lines starting with # are
// skipped. Returns nothing (and says why) for a line that is no action.
std::optional<QList<Action>> readActions(const QString &text, QString *error);
QString writeActions(const QList<Action> &actions, std::uint32_t seed, const QString &comment);
// The seed a replay file names in its "# seed N" line, if any.
std::optional<std::uint32_t> seedOf(const QString &text);

} // namespace soak
