#pragma once
// The preview questions of the notebook: the lines of their page (its picture is drawn from them
// at build time, every line placed by hand so that the seven answer fields cover the blanks) and
// the same questions as text, one per answer field, for a student who cannot see the page.
#include <QList>
#include <QString>
#include <QStringList>

namespace lab {

struct QuestionLine {
    int top;
    QString before;
    int blankX; // -1: no blank on this line
    QString after;
    bool option; // a line of numbered options, drawn right-aligned in blue
};

inline QList<QuestionLine> questionLines()
{
    return {
        {6, QStringLiteral("1．一台平面光栅摄谱仪的工作波段为2000～8000埃，焦距为1000毫米，"), -1, {}, false},
        {24, QStringLiteral("用1200条/毫米、闪耀波长为5000埃的光栅在一级光谱中拍摄氢氘"), -1, {}, false},
        {42, QStringLiteral("光谱，其倒线色散为4，5埃/毫米，底片长240毫米。"), -1, {}, false},
        {70, QStringLiteral("那么，一次曝光所能拍摄的光谱范围为"), 272, QStringLiteral("。"), false},
        {88, QStringLiteral("1．960埃    2．1080埃    3．1560埃    4．2000埃"), -1, {}, true},
        {118, QStringLiteral("2．用一级光谱拍摄氢原子巴尔末线系4000～6562埃的谱线，在上述"), -1, {}, false},
        {136, QStringLiteral("摄谱仪上至少要选择几个光栅转角才能拍全？"), -1, {}, false},
        {154, QStringLiteral("需"), 40, QStringLiteral("个光栅转角。"), false},
        {172, QStringLiteral("1．1个    2．2个    3．3个    4．4个"), -1, {}, true},
        {193, QStringLiteral("3．由光栅方程可知，一级光谱会与二级、三级光谱发生重叠："), -1, {}, false},
        {208, QStringLiteral("一级光谱中波长为6000埃的谱线与二级光谱中的"), 325, QStringLiteral("埃的谱线"), false},
        {223, QStringLiteral("和三级光谱中的"), 129, QStringLiteral("埃的谱线重叠。"), false},
        {238, QStringLiteral("为避免级次重叠，拍摄铁谱时须在光源前加用"), 309, QStringLiteral("。"), false},
        {256, QStringLiteral("1．3000埃    2．2000埃    3．滤色片    4．感光片"), -1, {}, true},
        {285, QStringLiteral("4．要在同一块底片上先后拍摄氢氘光谱和铁谱，而又不移动底片盒，"), -1, {}, false},
        {309, QStringLiteral("要做到这一点，须在狭缝前加用"), 227, QStringLiteral("光阑。"), false},
        {327, QStringLiteral("1．巴尔末    2．阿贝    3．拉曼    4．哈特曼"), -1, {}, true},
        {351, QStringLiteral("5．在同一块底片上拍摄这两种光谱，应先拍摄哪一种？"), -1, {}, false},
        {369, QStringLiteral("两种光谱中应当先拍摄的是"), 201, QStringLiteral("。"), false},
        {387, QStringLiteral("1．铁谱    2．氢氘谱"), -1, {}, true},
    };
}

// One answer field as text: which question and which of its blanks it answers, the question
// with its blanks (this field's marked), and the options to choose from by their numbers.
struct QuestionText {
    int question = 0;    // 1..5
    int blank = 0;       // 1.. within the question
    int blanks = 0;      // how many the question has
    QString name;        // "第3题第2空答案", or "第1题答案" for a question with one blank
    QString text;        // the question, its blanks shown as （  ）, this one as （本空）
    QStringList options; // "1．960埃", …
};

// The seven answer fields me1 … me7, in the order of their blanks on the page.
inline QList<QuestionText> questionTexts()
{
    const QList<QuestionLine> lines = questionLines();
    // The lines of each question, from its numbered first line to the next one.
    QList<QList<QuestionLine>> questions;
    for (const QuestionLine &l : lines) {
        const bool first = !l.option && l.before.size() > 1 && l.before[1] == QChar(0xFF0E);
        if (first || questions.isEmpty())
            questions.append(QList<QuestionLine>());
        questions.last().append(l);
    }
    QList<QuestionText> fields;
    for (qsizetype q = 0; q < questions.size(); ++q) {
        int blanks = 0;
        for (const QuestionLine &l : questions[q])
            blanks += l.blankX >= 0;
        for (int own = 1; own <= blanks; ++own) {
            QuestionText t;
            t.question = int(q) + 1;
            t.blank = own;
            t.blanks = blanks;
            t.name = blanks == 1 ? QStringLiteral("第%1题答案").arg(t.question)
                                 : QStringLiteral("第%1题第%2空答案").arg(t.question).arg(own);
            int blank = 0;
            for (const QuestionLine &l : questions[q]) {
                if (l.option) {
                    for (const QString &o : l.before.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        t.options.append(o);
                    continue;
                }
                t.text += l.before;
                if (l.blankX >= 0) {
                    ++blank;
                    t.text += blank == own ? QStringLiteral("（本空）") : QStringLiteral("（  ）");
                    t.text += l.after;
                }
            }
            fields.append(t);
        }
    }
    return fields;
}

// What a screen reader says of an answer field beside its name: the question, the options and
// how the answer is given.
inline QString questionDescription(const QuestionText &t)
{
    return t.text + QStringLiteral(" 选项：") + t.options.join(QStringLiteral("，")) +
           QStringLiteral("。请输入所选答案的序号（一位数字）。");
}

} // namespace lab
