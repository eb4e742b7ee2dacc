#pragma once
// The experiment report as a document model: what the student did, gathered from the
// experiment state, the spectrum record and the notebook, with nothing about how it is shown.
#include "photographing/rules/Plate.h"
#include "report/rules/Measurement.h"
#include "platform/Canvas.h"
#include "state/ExperimentState.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace report {

constexpr int answerCount = 7;

// What the report is made from.
struct Sources {
    const lab::ExperimentState &state;     // the experiment, with its log of exposures
    QImage record;                         // the spectrum record picture (400 × 625)
    QImage plate;                          // the plate now in the camera (398 × 90)
    std::array<QString, answerCount> answers; // the preview answer fields me1 … me7, as typed
    QDateTime madeAt;
};

// A spectral line that fell on the plate, where and in which colour its strokes were drawn.
struct LineEntry {
    int wavelength; // Å
    int x;          // plate column
    platform::Color colour;
    bool operator==(const LineEntry &) const = default;
};

struct ExposureSection {
    int step;                 // plan step photographed, as numbered at its Start
    bool interrupted;         // stopped by Reset or the power before its time ran out
    QString filterNote;       // the filters in effect, when it was changed during the exposure
    QString spectrum, hartmann, filter;
    int gratingCount;         // tenths of a degree
    photographing::PlateWindow window;
    int seconds;
    std::vector<LineEntry> lines; // in the order of the line table
};

struct PlateSection {
    QString name;   // "底片1" …, or "相机中的底片"
    bool filed;     // in the spectrum record, else still in the camera
    QImage picture; // its pixels, 398 × 90
    std::vector<ExposureSection> exposures;
};

struct PlanStep {
    lab::PlanRow texts;
    bool photographed;
    QStringList plates; // names of the plates it was photographed on
};

struct AnswerEntry {
    QString question; // short form of the blank
    QString answer;   // the digit with its option, or "未填"
};

struct Model {
    QString title;
    QDateTime madeAt;
    QString purpose;
    lab::PlanRow planHeadings;
    std::vector<PlanStep> plan;
    std::vector<PlateSection> plates; // the record's from the top, then the camera's
    std::vector<AnswerEntry> answers;
    QString checkResult; // "7个问对n问。", or "未核对"
    Analysis measurement; // the comparator's readings and what they give
};

Model buildReport(const Sources &sources);

// The name of plate `serial` of the run: "底片1" … by its place in the record from the top,
// "相机中的底片", or "已移出谱记录的底片" for one the record has pushed out.
QString plateName(const lab::ExperimentState &state, int serial);
// The comparator's readings of the run, analysed as the report shows them.
Analysis measurementOf(const lab::ExperimentState &state);

// The lines of a finished exposure that fell on the plate, placed by the plate's own rules.
std::vector<LineEntry> linesOnPlate(const lab::ExposureEntry &exposure,
                                    const lab::ExperimentState &state);

} // namespace report
