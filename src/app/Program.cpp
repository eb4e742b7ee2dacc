#include "app/Program.h"

#include "app/Content.h"
#include "app/WarmUp.h"
#include "kit/Borderless.h"
#include "photographing/Rec.h"
#include "platform/DataFolder.h"
#include "platform/FileDialogs.h"
#include "platform/HighDpi.h"
#include "kit/Layout.h"
#include "platform/Messages.h"
#include "platform/Pictures.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <thread>

// Set by the build from the project's version and desktop id.
#ifndef SPECTRO_VERSION
#define SPECTRO_VERSION "0"
#endif
#ifndef SPECTRO_APP_ID
#define SPECTRO_APP_ID "spectrograph"
#endif
#ifndef SPECTRO_LICENSE
#define SPECTRO_LICENSE "GPL-3.0-or-later"
#endif

namespace app {

namespace {

// Qt's own options, which QApplication takes off the command line itself.
bool isQtOption(const QString &name, bool *takesValue)
{
    static const QStringList withValue = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),   QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"),        QStringLiteral("display"),
        QStringLiteral("geometry"), QStringLiteral("title"),              QStringLiteral("name"),
        QStringLiteral("visual"),   QStringLiteral("ncols"),              QStringLiteral("cmap"),
        QStringLiteral("style"),    QStringLiteral("stylesheet"),         QStringLiteral("qmljsdebugger")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync"), QStringLiteral("widgetcount")};
    *takesValue = withValue.contains(name);
    return *takesValue || flags.contains(name);
}

// False when the text did not reach its stream in full (a closed pipe, a full disk, /dev/full).
bool print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const std::size_t written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    const bool flushed = std::fflush(to) == 0;
    return written == std::size_t(bytes.size()) && flushed && !std::ferror(to);
}

// Prints an answer on the standard output: 0, or 1 with the reason on the standard error when
// it could not be written.
int answer(const QString &text)
{
    errno = 0;
    if (print(stdout, text))
        return 0;
    const int error = errno;
    print(stderr, QStringLiteral("spectrograph：无法写入标准输出：%1\n")
                      .arg(QString::fromLocal8Bit(std::strerror(error ? error : EIO))));
    return 1;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {48, 64, 128, 256}) {
        const QImage picture = platform::layoutPicture(QStringLiteral("icon%1").arg(size));
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            out.action = CommandLine::Help;
            return out;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            out.action = CommandLine::Version;
            return out;
        }
        // Qt takes its options with one dash or two, the value after '=' or as the next argument.
        QString name = argument;
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 1);
        bool takesValue = false;
        if (name.size() > 1 && name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            const bool valueAttached = equals >= 0;
            if (valueAttached)
                name.truncate(equals);
            if (isQtOption(name, &takesValue) && (valueAttached ? takesValue : true)) {
                if (takesValue && !valueAttached) {
                    if (i + 1 >= arguments.size()) {
                        out.action = CommandLine::Wrong;
                        out.wrongArgument = argument;
                        out.missingValue = true;
                        return out;
                    }
                    ++i;
                }
                continue;
            }
        }
        out.action = CommandLine::Wrong;
        out.wrongArgument = argument;
        return out;
    }
    return out;
}

QString usageText()
{
    return QStringLiteral(
               "用法：spectrograph [选项]\n"
               "%1 —— 用平面光栅摄谱仪拍摄氢氘光谱和铁谱的模拟实验。\n"
               "\n"
               "选项：\n"
               "  -h, --help     显示本说明后退出\n"
               "  -v, --version  显示版本后退出\n"
               "  另可使用 Qt 的标准选项，如 -platform、-display、-style。\n"
               "\n"
               "环境变量：\n"
               "  %2  数据文件夹（图片库 vlres.dll 和声音文件夹 sound 所在处）。\n"
               "      未设置或其中没有数据时，依次查找程序所在的文件夹和安装的数据文件夹\n"
               "      <prefix>/share/spectrograph。\n")
        .arg(platform::applicationTitle(), QLatin1String(platform::dataFolderVariable));
}

QString versionText()
{
    return QStringLiteral("spectrograph %1\n"
                          "许可证：%2（GNU 通用公共许可证第 3 版或更新版本），"
                          "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
                          "这是自由软件：可以自由修改和再发布。在法律允许的范围内不提供任何担保。\n")
        .arg(QStringLiteral(SPECTRO_VERSION), QStringLiteral(SPECTRO_LICENSE));
}

QString refusalText(const CommandLine &command)
{
    const QString &argument = command.wrongArgument;
    QString what;
    if (command.missingValue)
        what = QStringLiteral("选项“%1”缺少值").arg(argument);
    else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')))
        what = QStringLiteral("未知选项“%1”").arg(argument);
    else
        what = QStringLiteral("不认识的参数“%1”").arg(argument);
    return QStringLiteral("spectrograph：%1；用 --help 查看用法\n").arg(what);
}

QString missingDataMessage(const QStringList &candidates)
{
    QString places;
    for (const QString &folder : candidates)
        places += QStringLiteral("\n    ") + QDir::toNativeSeparators(folder);
    return QStringLiteral("找不到实验的数据文件（图片库 vlres.dll 和声音文件夹 sound），"
                          "实验装置的图片和语音提示将无法显示和播放。\n\n已查找的文件夹：%1\n\n"
                          "请重新安装本程序，或用环境变量 %2 指明数据文件夹。")
        .arg(places, QLatin1String(platform::dataFolderVariable));
}

QString locateData(const QStringList &candidates)
{
    const QString folder = platform::findDataFolder(candidates);
    platform::setDataFolder(folder);
    if (folder.isEmpty())
        platform::showError(missingDataMessage(candidates));
    return folder;
}

int runProgram(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before any window system is reached, so they work without a display.
    const CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Help:
        return answer(usageText());
    case CommandLine::Version:
        return answer(versionText());
    case CommandLine::Wrong:
        print(stderr, refusalText(command));
        return 2;
    case CommandLine::Run:
        break;
    }

    // Reading the font configuration is the longest single step of the start. The first paint
    // draws no text, so it is read beside the window's first steps, and the first text the
    // window measures usually finds it read.
    const std::jthread fonts([] { FcInit(); });

    // The ASCII name is the window class and the desktop entry's name; the Chinese title is
    // what the student reads.
    QApplication::setApplicationName(QStringLiteral("spectrograph"));
    QApplication::setApplicationVersion(QStringLiteral(SPECTRO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(SPECTRO_APP_ID));
    // The pictures are pixel pictures and stay sharp only at whole device pixel ratios, so
    // every fractional scale, however it is set, is rounded (1.5 is drawn at 2, 1.25 at 1).
    platform::useWholeScaleFactors();
    platform::useNativeFileDialogIfOffered();
    QApplication application(argc, argv);
    platform::useChineseQtTexts();
    QApplication::setApplicationDisplayName(platform::applicationTitle());
    QApplication::setWindowIcon(programIcon());
    // The program's text, set once; the few other sizes and styles derive from it.
    application.setFont(kit::layout::chineseFont(13));

    platform::useMessageLogIfAsked();
    locateData(platform::dataFolderCandidates());

    // The main window first (it sets up the experiment); it makes the step dialog and the record
    // when they are first needed.
    TfrmContent content;
    kit::TBorderlessWindow::setMainWindow(&content);
    content.show();
    // The started program takes the keyboard. A window manager gives it to a new window anyway;
    // on a server without one (a bare X server, a kiosk session) nothing else would, and keys
    // would go nowhere until the first click.
    content.activateWindow();
    // Once the start has gone quiet, what the student opens later is painted once unseen, so
    // that no first opening is slower than the others.
    (new WarmUp(content))->start();
    return application.exec();
}

} // namespace app
