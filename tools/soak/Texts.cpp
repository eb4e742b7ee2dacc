/*
 * Supplies the input texts and judges the message boxes that come back. Each field's list joins
 * usable texts, near misses and the common hostile texts, while isProgramMessage compares a box's
 * kind and text with the sources the program takes its messages from. The lists are static locals
 * built at the first call, so the hostile list exists before another list copies it, and the
 * references returned stay valid during the run.
 */
#include "Texts.h"

#include "apparatus/rules/Diaphragms.h"
#include "media/Cues.h"
#include "plan/rules/Plan.h"

#include <QRegularExpression>

namespace soak {

namespace {

QString longText(int n)
{
    QString s;
    // Repeats the first 16 characters of the literal; each is a single UTF-16 unit, so the result
    // has exactly n units.
    for (int i = 0; i < n; ++i)
        s += QChar(u"谱光栅哈特曼ABC0123456789"[i % 16]);
    return s;
}

QStringList withHostile(QStringList good)
{
    return good + hostileTexts();
}

} // namespace

const QStringList &hostileTexts()
{
    // The full-width "Ｂ３" and the Cyrillic "С258" look like diaphragm names, but positionIn folds
    // only A..Z and so does not take them for B3 and C258.
    static const QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("   "),
        QStringLiteral("\t"),
        QStringLiteral("a\nb"),
        QStringLiteral("\r\n"),
        QString(QChar(0)) + QStringLiteral("80"),
        QStringLiteral("%s%n%x%d"),
        QStringLiteral("'; DROP TABLE plan; --"),
        QStringLiteral("<b>粗</b>&amp;&&"),
        QStringLiteral("\u202E谱氢\u202C"),
        QStringLiteral("\u200B\u200D\uFEFF"),
        QStringLiteral("🙂🔬"),
        QStringLiteral("Ｂ３"),
        QStringLiteral("С258"), // Cyrillic Es
        QStringLiteral("\\\"\\n"),
        longText(300),
        longText(5000),
    };
    return texts;
}

const QStringList &spectrumTexts()
{
    static const QStringList texts = withHostile(
        apparatus::spectrumNames() +
        QStringList{QStringLiteral("氢氘谱 "), QStringLiteral(" 铁谱"), QStringLiteral("铁"), QStringLiteral("氢谱")});
    return texts;
}

const QStringList &hartmannTexts()
{
    // "b3" differs from B3 only in case, which positionIn overlooks; "B3 " has another length and
    // is not found.
    static const QStringList texts = withHostile(
        apparatus::hdmNames() +
        QStringList{QStringLiteral("b3"), QStringLiteral("c258"), QStringLiteral("a10"), QStringLiteral("B10"),
                    QStringLiteral("B3 "), QStringLiteral("C0")});
    return texts;
}

const QStringList &filterTexts()
{
    static const QStringList texts = withHostile(
        apparatus::filterNames() +
        QStringList{QStringLiteral("bb3(3250至10000)"), QStringLiteral("无滤色镜 "), QStringLiteral("ZWB"),
                    QStringLiteral("JB6(5200-10000)")});
    return texts;
}

const QStringList &angleTexts()
{
    // angleTenths cuts after the first decimal, so "87.49999999999999999" is 874 and
    // "73.50000000000000001" is 735. "+80", "8e1" and "80." give nothing, and the 29 nines are
    // stopped by its size bound.
    static const QStringList texts = withHostile({
        QStringLiteral("80"),      QStringLiteral("80.0"),   QStringLiteral("78.3"),    QStringLiteral("78.34"),
        QStringLiteral("73.5"),    QStringLiteral("87.5"),   QStringLiteral("73.4"),    QStringLiteral("87.6"),
        QStringLiteral("85"),      QStringLiteral("76.2"),   QStringLiteral("+80"),     QStringLiteral("-80"),
        QStringLiteral(" 80 "),    QStringLiteral("080.00"), QStringLiteral("80."),     QStringLiteral(".5"),
        QStringLiteral("8e1"),     QStringLiteral("80,0"),   QStringLiteral("80..0"),   QStringLiteral("inf"),
        QStringLiteral("nan"),     QStringLiteral("0x50"),   QStringLiteral("８０"),     QStringLiteral("٨٠"),
        QStringLiteral("80.000000000000000001"), QStringLiteral("99999999999999999999999999999"),
        QStringLiteral("87.49999999999999999"), QStringLiteral("73.50000000000000001"),
    });
    return texts;
}

const QStringList &timeTexts()
{
    // 0, 1, 900 and 901 lie on both sides of the limits in planSeconds. 2147483648 and -2147483649
    // are each one past the range of a 32-bit int.
    static const QStringList texts = withHostile({
        QStringLiteral("1"),    QStringLiteral("2"),   QStringLiteral("5"),    QStringLiteral("10"),
        QStringLiteral("60"),   QStringLiteral("120"), QStringLiteral("900"),  QStringLiteral("901"),
        QStringLiteral("0"),    QStringLiteral("-1"),  QStringLiteral("-0"),   QStringLiteral("12.5"),
        QStringLiteral("+5"),   QStringLiteral("0005"), QStringLiteral(" 60"), QStringLiteral("60 "),
        QStringLiteral("1e3"),  QStringLiteral("٦٠"),  QStringLiteral("99999999999999999999999"),
        QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
    });
    return texts;
}

bool isProgramMessage(platform::MessageKind kind, const QString &text)
{
    // Cues without a kind are passed over. Text and kind must both match, so a known text shown
    // with another kind is not accepted.
    for (const media::Cue &cue : media::allCues())
        if (cue.kind && *cue.kind == kind && cue.message == text)
            return true;
    if (kind == platform::MessageKind::Error) {
        // Walks the enumerators by number, so a new fault is accepted only if its value lies
        // between these two.
        for (int f = int(plan::StepFault::NoSpectrum); f <= int(plan::StepFault::TimeNotPositive); ++f)
            if (plan::faultMessage(plan::StepFault(f)) == text)
                return true;
    }
    if (kind == platform::MessageKind::Information) {
        // The anchors demand the whole text: a result of 0 to 7 passes, 8 does not.
        static const QRegularExpression quiz(QStringLiteral("^7个问对[0-7]问。$"));
        if (quiz.match(text).hasMatch())
            return true;
    }
    return kind == platform::MessageKind::Plain && text == QStringLiteral("声音错误！");
}

} // namespace soak
