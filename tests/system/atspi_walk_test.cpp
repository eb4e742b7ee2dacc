// The whole exercise by keys alone, as a blind student does it: the real program on a private
// X server under a window manager, given only key events (XTest, through xdotool) and read only
// through the accessibility tree (AT-SPI) by the walker atspi_walk.py. It plans a step, levels
// the electrodes, makes every setting, exposes, files the plate, looks at the record, opens the
// report and both demonstration windows; the report shows the photographed step. On the way it
// sweeps every window and panel it opens: every object that takes the focus has a Chinese name,
// every dial and wheel a reading, and no name is English.
#include "AtSpiReader.h"
#include "XServer.h"
#include "apparatus/rules/Diaphragms.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#ifndef SPECTRO_TESTS_DIR
#error "SPECTRO_TESTS_DIR names the folder of the test sources"
#endif

namespace {

QString findProgram(const QString &name, const QStringList &places = {})
{
    const QString found = QStandardPaths::findExecutable(name, places);
    return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}

struct Walked {
    QList<QJsonObject> stages, sweeps;
    QStringList heard;
    QString report, output, errors;
    bool finished = false;
    int status = -1;
};

Walked parse(const QString &output)
{
    Walked w;
    w.output = output;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed().toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        if (o.contains(QStringLiteral("step")))
            w.stages << o;
        else if (o.contains(QStringLiteral("sweep")))
            w.sweeps << o;
        else if (o.contains(QStringLiteral("heard")))
            for (const QJsonValue &v : o.value(QStringLiteral("heard")).toArray())
                w.heard << v.toString();
        else if (o.contains(QStringLiteral("report")))
            w.report = o.value(QStringLiteral("report")).toString();
    }
    return w;
}

bool hasChinese(const QString &s)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(s).hasMatch();
}

// An English word: two lower-case Latin letters in a row ("On/Off", "Reset"). The apparatus's
// own names (B3, C258, ZWB(3250)) are capitals and digits.
bool hasEnglish(const QString &s)
{
    static const QRegularExpression word(QStringLiteral("[a-z]{2,}"));
    return word.match(s).hasMatch();
}

// Names the apparatus gives its diaphragms and filters: the items of their lists are these.
bool apparatusName(const QString &s)
{
    return apparatus::hdmNames().contains(s) || apparatus::filterNames().contains(s);
}

class Walk : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = findProgram(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        QString missing = system_support::atSpiMissing();
        for (const char *tool : {"xdotool", "openbox"})
            if (system_support::tool(tool).isEmpty())
                missing += (missing.isEmpty() ? "" : ", ") + QString::fromLatin1(tool);
        if (!missing.isEmpty())
            GTEST_SKIP() << "the walk cannot run here: missing " << missing.toStdString();
        ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
        // The window manager gives the focus back to the main window when a box or a window
        // closes, as every desktop does.
        wm.setProcessEnvironment(x.environment());
        wm.start(system_support::tool("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(wm.waitForStarted(5000));
        QTest::qWait(500);
    }
    void TearDown() override
    {
        if (wm.state() != QProcess::NotRunning) {
            wm.terminate();
            wm.waitForFinished(5000);
        }
    }

    Walked walk()
    {
        QProcessEnvironment env = x.environment();
        // The bridge is on without a screen reader that asks for it.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        for (const char *gone : {"DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS",
                                 "SPECTROGRAPH_MESSAGES"})
            env.remove(QString::fromLatin1(gone));
        const QString shots = QDir::current().absoluteFilePath(QStringLiteral("atspi-walk"));
        QDir(shots).removeRecursively();
        QDir().mkpath(shots);
        QProcess walker;
        walker.setProcessEnvironment(env);
        walker.start(findProgram(QStringLiteral("dbus-run-session")),
                     {QStringLiteral("--"), python, QStringLiteral(SPECTRO_TESTS_DIR "/system/atspi_walk.py"),
                      QStringLiteral("--shots"), shots, QStringLiteral("--"),
                      QDir::current().absoluteFilePath(QStringLiteral("spectrograph"))});
        Walked w;
        w.finished = walker.waitForFinished(280000);
        if (!w.finished) {
            walker.kill();
            walker.waitForFinished(5000);
        }
        const QString output = QString::fromUtf8(walker.readAllStandardOutput());
        const QString errors = QString::fromUtf8(walker.readAllStandardError());
        const bool finished = w.finished;
        w = parse(output);
        w.finished = finished;
        w.errors = errors;
        w.status = walker.exitStatus() == QProcess::NormalExit ? walker.exitCode() : -1;
        return w;
    }

    system_support::XServer x;
    QProcess wm;
    QString python;
};

QJsonObject stage(const Walked &w, const QString &name)
{
    for (const QJsonObject &o : w.stages)
        if (o.value(QStringLiteral("step")).toString() == name)
            return o;
    return {};
}

TEST_F(Walk, TheWholeExerciseByKeysAloneAsAScreenReaderHearsIt)
{
    const Walked w = walk();
    ASSERT_TRUE(w.finished) << w.output.toStdString() << w.errors.toStdString();
    const std::string all = w.output.toStdString();
    for (const QJsonObject &o : w.stages)
        EXPECT_TRUE(o.value(QStringLiteral("ok")).toBool()) << QJsonDocument(o).toJson().toStdString();
    EXPECT_EQ(w.status, 0);

    // Every stage, in the order of the exercise.
    const char *stages[] = {"plan", "step diaphragm", "levelling", "hartmann and filter", "grating", "exposure",
                            "record", "lenses", "grating window", "introduction"};
    for (const char *name : stages)
        EXPECT_FALSE(stage(w, QString::fromUtf8(name)).isEmpty()) << "never reached: " << name;
    int wheels = 0;
    for (const QJsonObject &o : w.stages)
        wheels += o.value(QStringLiteral("step")).toString() == QStringLiteral("wheel");
    EXPECT_EQ(wheels, 5) << "each hand wheel brought to its place";
    // The levelling was announced by its box.
    const QJsonArray boxes = stage(w, QStringLiteral("levelling")).value(QStringLiteral("boxes")).toArray();
    EXPECT_TRUE(boxes.contains(QStringLiteral("调节成功！")));

    // The report has the step as photographed.
    const qsizetype exposure = w.report.indexOf(QStringLiteral("第1次曝光（摄谱计划第1步）"));
    ASSERT_GE(exposure, 0) << w.report.toStdString();
    const QString photographed = w.report.mid(exposure);
    qsizetype at = 0;
    for (const char *value : {"氢氘谱", "B3", "无滤色镜", "80.0°", "1 秒"}) {
        const qsizetype found = photographed.indexOf(QString::fromUtf8(value), at);
        EXPECT_GE(found, 0) << "the exposure's " << value << " in order\n" << w.report.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(w.report.contains(QStringLiteral("底片1 （已归入谱记录）"))) << w.report.toStdString();

    // The sweep of every window and panel the walk opened.
    QStringList windows;
    int objects = 0;
    for (const QJsonObject &sweep : w.sweeps) {
        const QString where = sweep.value(QStringLiteral("sweep")).toString();
        windows << where;
        for (const QJsonValue &v : sweep.value(QStringLiteral("objects")).toArray()) {
            const QJsonObject o = v.toObject();
            ++objects;
            const QString role = o.value(QStringLiteral("role")).toString();
            const QString name = o.value(QStringLiteral("name")).toString();
            QString labels;
            for (const QJsonValue &l : o.value(QStringLiteral("labels")).toArray())
                labels += l.toString();
            const std::string seen = (where + QStringLiteral(": ") + role + QStringLiteral(" \"") + name +
                                      QStringLiteral("\" labelled \"") + labels + QStringLiteral("\""))
                                         .toStdString();
            EXPECT_TRUE(hasChinese(name) || hasChinese(labels) || apparatusName(name)) << "no Chinese name: " << seen;
            EXPECT_FALSE(hasEnglish(name)) << "an English name: " << seen;
            if (role == QStringLiteral("dial")) {
                // A dial's reading: its value, or the reading after the colon of its name.
                const bool value = !o.value(QStringLiteral("value")).isNull();
                const qsizetype colon = name.indexOf(QStringLiteral("："));
                EXPECT_TRUE(value || (colon > 0 && colon + 1 < name.size())) << "no reading: " << seen;
            }
        }
    }
    for (const char *where : {"主窗口", "谱记录", "透镜及透射光阑", "电极架", "哈特曼光阑", "光栅转角调整", "拍摄光屏",
                              "摄谱计划：实验预习", "摄谱计划：摄谱计划", "计划步骤对话框", "实验报告", "三透镜系统",
                              "实验原理", "实验简介"})
        EXPECT_TRUE(windows.contains(QString::fromUtf8(where))) << "not swept: " << where;
    EXPECT_GT(objects, 50);
    // What the focus announced, the menus' items among it: never English.
    EXPECT_TRUE(w.heard.contains(QStringLiteral("摄 谱 计 划"))) << w.heard.join(QStringLiteral(", ")).toStdString();
    for (const QString &name : std::as_const(w.heard))
        EXPECT_FALSE(hasEnglish(name)) << "heard in English: " << name.toStdString();
    if (HasFailure())
        std::cout << "The walk's record:\n" << all << "\nSwept: " << windows.join(QStringLiteral(", ")).toStdString()
                  << "\n" << w.errors.toStdString() << std::endl;
}

} // namespace
