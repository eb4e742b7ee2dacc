#include "report/rules/ReportModel.h"

#include "apparatus/rules/Diaphragms.h"
#include "state/Purpose.h"

#include <algorithm>
#include <span>

namespace report {

namespace {

// The preview blanks, in the order of the answer fields, with the options the question offers.
struct Blank {
    const char *question;
    std::array<const char *, 4> options; // nullptr where a question has fewer
};
const std::array<Blank, answerCount> &blanks()
{
    static const std::array<Blank, answerCount> list = {{
        {"1．一次曝光所能拍摄的光谱范围", {"960埃", "1080埃", "1560埃", "2000埃"}},
        {"2．拍全巴尔末线系所需的光栅转角", {"1个", "2个", "3个", "4个"}},
        {"3．与一级6000埃重叠的二级谱线", {"3000埃", "2000埃", "滤色片", "感光片"}},
        {"3．与一级6000埃重叠的三级谱线", {"3000埃", "2000埃", "滤色片", "感光片"}},
        {"3．拍摄铁谱时须在光源前加用", {"3000埃", "2000埃", "滤色片", "感光片"}},
        {"4．同一底片先后拍两种光谱须加用的光阑", {"巴尔末", "阿贝", "拉曼", "哈特曼"}},
        {"5．应当先拍摄的光谱", {"铁谱", "氢氘谱", nullptr, nullptr}},
    }};
    return list;
}

QString answerText(const Blank &blank, const QString &typed)
{
    const QString digit = typed.trimmed();
    if (digit.isEmpty())
        return QStringLiteral("未填");
    bool ok = false;
    const int n = digit.toInt(&ok);
    if (ok && n >= 1 && n <= 4 && blank.options[std::size_t(n - 1)])
        return digit + QStringLiteral("．") + QString::fromUtf8(blank.options[std::size_t(n - 1)]);
    return digit;
}

const lab::PlanRow &standardHeadings()
{
    static const lab::PlanRow headings = {
        QStringLiteral("序号"),         QStringLiteral("所摄谱"),       QStringLiteral("哈特曼光阑"),
        QStringLiteral("所加滤色镜"),   QStringLiteral("光栅转角(度)"), QStringLiteral("摄谱时间(秒)")};
    return headings;
}

QString nameAt(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names[index] : QString();
}

} // namespace

std::vector<LineEntry> linesOnPlate(const lab::ExposureEntry &e, const lab::ExperimentState &s)
{
    const std::span<const std::int16_t> table =
        e.spectrum == 1 ? std::span<const std::int16_t>(s.feLineTable)
                        : std::span<const std::int16_t>(s.hdLineTable);
    // Each drawing step draws the lines its filter passes, brighter than the step before; a line
    // shows the colour of the last step that drew it. With one filter throughout that is the
    // exposure's last step; after a change, the last step under a filter that passed it.
    std::array<double, 6> ratios = e.filterRatio;
    if (std::none_of(ratios.begin(), ratios.end(), [](double r) { return r >= 0; }) && e.ratio > 0)
        ratios[std::size_t(std::clamp<int>(e.filterIndex, 0, 5))] = e.ratio;
    // Where each line falls does not depend on the filter; which filters let it through does.
    const apparatus::FilterBand open = apparatus::filterBand(apparatus::noFilter);
    const photographing::StrokeSettings settings{{e.plateLambdaLow, e.plateLambdaHigh}, e.hdmBandTop,
                                                 e.hdmBandHeight, open.low, open.high, e.plateShift};
    std::vector<LineEntry> lines;
    for (const photographing::LineStroke &line : photographing::lineStrokes(settings, table)) {
        if (!photographing::onPlate(line))
            continue;
        double best = -1;
        for (int f = 0; f < 6; ++f) {
            // The filter of the last step with the limits the log kept, the others by their name.
            const apparatus::FilterBand band = f == e.filterIndex
                                                   ? apparatus::FilterBand{e.filterLow, e.filterHigh}
                                                   : apparatus::filterBand(f);
            if (ratios[std::size_t(f)] >= 0 && band.low < line.wavelength && line.wavelength < band.high)
                best = std::max(best, ratios[std::size_t(f)]);
        }
        if (best >= 0)
            lines.push_back({line.wavelength, line.x, photographing::lineColor(line.wavelength, best)});
    }
    return lines;
}

namespace {
// A plan step and an exposure are the same step when the exposure photographed these texts.
bool sameStep(const lab::PlanRow &a, const lab::PlanRow &b)
{
    for (int c = lab::colSpectrum; c <= lab::colTime; ++c)
        if (a[std::size_t(c)] != b[std::size_t(c)])
            return false;
    return true;
}

QString filtersUsed(const lab::ExposureEntry &e)
{
    if (!e.filterChanged())
        return {};
    QStringList names;
    for (int f = 0; f < 6; ++f)
        if (e.filterRatio[std::size_t(f)] >= 0)
            names << nameAt(apparatus::filterNames(), f);
    return QStringLiteral("曝光中更换了滤色镜：") + names.join(QStringLiteral("、"));
}
} // namespace

QString plateName(const lab::ExperimentState &s, int serial)
{
    const int filed = std::clamp<int>(s.recordCount, 0, photographing::recordPlaces);
    if (serial == s.plateSerial)
        return QStringLiteral("相机中的底片");
    const int place = serial - (s.plateSerial - filed); // 0 = top of the record
    return place >= 0 && place < filed ? QStringLiteral("底片") + QString::number(place + 1)
                                       : QStringLiteral("已移出谱记录的底片");
}

Analysis measurementOf(const lab::ExperimentState &s)
{
    return analyse(s.plateReadings, [&s](int serial) { return plateName(s, serial); });
}

Model buildReport(const Sources &src)
{
    const lab::ExperimentState &s = src.state;
    Model m;
    m.title = QStringLiteral("氢氘光谱拍摄 实验报告");
    m.madeAt = src.madeAt;
    m.purpose = lab::purposeText();

    for (int c = 0; c < 6; ++c) {
        const QString heading = s.plan[0][std::size_t(c)].trimmed();
        m.planHeadings[std::size_t(c)] = heading.isEmpty() ? standardHeadings()[std::size_t(c)] : heading;
    }

    // The plates: the record's places from the top hold the numbers just below the camera's.
    const int filed = std::clamp<int>(s.recordCount, 0, photographing::recordPlaces);
    const auto nameOf = [&](int serial) { return plateName(s, serial); };
    const auto exposuresOf = [&](int serial) {
        std::vector<ExposureSection> out;
        for (const lab::ExposureEntry &e : s.exposureLog) {
            if (e.plate != serial)
                continue;
            out.push_back({e.step,
                           e.end == lab::ExposureEnd::Interrupted,
                           filtersUsed(e),
                           nameAt(apparatus::spectrumNames(), e.spectrum),
                           nameAt(apparatus::hdmNames(), e.hdmCell - 1),
                           nameAt(apparatus::filterNames(), e.filterIndex),
                           e.gratingCount,
                           {e.plateLambdaLow, e.plateLambdaHigh},
                           e.seconds,
                           linesOnPlate(e, s)});
        }
        return out;
    };
    for (int place = 0; place < filed; ++place) {
        const int serial = s.plateSerial - filed + place;
        m.plates.push_back({nameOf(serial), true,
                            src.record.copy(photographing::recordPlateLeft,
                                            photographing::recordPitch * place, lab::plateWidth,
                                            lab::plateHeight),
                            exposuresOf(serial)});
    }
    if (std::vector<ExposureSection> inCamera = exposuresOf(s.plateSerial); !inCamera.empty())
        m.plates.push_back({nameOf(s.plateSerial), false, src.plate, std::move(inCamera)});

    // Each exposure that ran its time photographed the step whose texts it kept; it counts for
    // one plan step with those texts, the first one not yet counted, whatever rows the plan's
    // edits have moved since.
    const int steps = std::clamp<int>(s.planCount, 0, lab::maxPlanSteps);
    for (int k = 1; k <= steps; ++k)
        m.plan.push_back({s.plan[k], false, {}});
    std::vector<bool> counted(s.exposureLog.size(), false);
    for (PlanStep &step : m.plan) {
        for (std::size_t i = 0; i < s.exposureLog.size(); ++i) {
            const lab::ExposureEntry &e = s.exposureLog[i];
            if (counted[i] || e.end != lab::ExposureEnd::Completed || !sameStep(e.planned, step.texts))
                continue;
            counted[i] = true;
            step.photographed = true;
            if (const QString plate = nameOf(e.plate); !step.plates.contains(plate))
                step.plates << plate;
            break;
        }
    }

    for (int i = 0; i < answerCount; ++i)
        m.answers.push_back({QString::fromUtf8(blanks()[std::size_t(i)].question),
                             answerText(blanks()[std::size_t(i)], src.answers[std::size_t(i)])});
    m.checkResult = s.quizScore < 0 ? QStringLiteral("未核对")
                                    : QStringLiteral("7个问对") + QString::number(s.quizScore) +
                                          QStringLiteral("问。");
    m.measurement = measurementOf(s);
    return m;
}

} // namespace report
