#pragma once
// The photographing plan as rows of texts in the experiment state: the checks of one step as the
// student types it, and the edits of the plan (add, insert, edit, delete, the Space-key fill).
// Nothing here shows anything: the plan page turns a refusal into its cues and its box.
#include "state/ExperimentState.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace plan {

// Row 0 of the plan: the headings of the six columns.
const lab::PlanRow &planHeadings();
// A fresh plan: the headings, no steps.
void setUpPlan(lab::ExperimentState &s);

// ---- One step as typed into the step dialog ----

struct StepTexts {
    QString spectrum, hartmann, filter, angle, time;
};

// The first check a step fails, in the order the dialog tests them.
enum class StepFault {
    None,
    NoSpectrum,
    NoHartmann,
    NoFilter,
    AngleNotANumber,
    AngleOutOfRange,
    TimeNotANumber,
    TimeTooLong,
    TimeNotPositive,
};
QString faultMessage(StepFault fault);

struct StepCheck {
    StepFault fault = StepFault::None;
    QString angle; // the angle as the plan keeps it, when accepted
};
StepCheck checkStep(const StepTexts &step);

// A decimal number: blanks around it, a sign, digits with at most one point. No exponent, no
// comma, no other digits than 0..9. A number too large for a double reads as infinity.
std::optional<double> parseAngle(const QString &text);
// An integer: a sign and the digits 0..9, nothing else, as the text is kept as typed. Long
// digit strings saturate far above any time a step may take.
std::optional<qint64> parseTime(const QString &text);
// General number format with `precision` significant digits: fixed notation without trailing
// zeros, or d.ddE<exponent> for exponents of `precision` and above or below -5.
QString formatGeneral(double value, int precision);

// Writes row `editRow` from an accepted step: its number, the three names as they stand, the
// angle as checked and the time as typed. An `editRow` outside 1..9 writes nothing.
bool writeStep(lab::ExperimentState &s, const StepTexts &step, const QString &angle);

// ---- Plan edits ----

enum class Refusal {
    None,
    NineStepsOnAdd,    // cue 9, cue 18 and its box
    NineStepsOnInsert, // the box of cue 18, no sound
    InsertPhotographed,
    NoRowChosen,
    DeletePhotographed,
    NoPlan,
};

// Add: the step goes into row planCount + 1 (editRow).
Refusal startAdd(lab::ExperimentState &s);
void finishAdd(lab::ExperimentState &s, bool confirmed);

// Insert before the selected row; returns the refusal and the texts of row editRow as they
// were, which move one row down once the dialog has written the new step into editRow.
struct InsertStart {
    Refusal refusal = Refusal::None;
    lab::PlanRow kept;
};
InsertStart startInsert(lab::ExperimentState &s, int selectedRow);
void finishInsert(lab::ExperimentState &s, const lab::PlanRow &kept);

// The first step that may still move: the steps before it are photographed, or being
// photographed while an exposure runs.
int firstMovableStep(const lab::ExperimentState &s);

// Edit the selected row (photographed steps too): editRow := that row.
Refusal startEdit(lab::ExperimentState &s, int selectedRow);

Refusal deleteStep(lab::ExperimentState &s, int selectedRow);

// The Space key in the grid's cell (column, row): cycles that row's value in columns 1..3 of
// rows 1..6, then writes those columns of rows 1..6 from the cycled values.
void spaceKey(lab::ExperimentState &s, int column, int row);

} // namespace plan
