// Qt's own dialogs as the program uses them: their texts in Chinese whatever the locale, the
// save dialog that gives a file the suffix of its type before it asks about replacing one,
// where the desktop's dialog is used, and where boxes stand.
#include "platform/FileDialogs.h"
#include "platform/Translations.h"
#include "platform/Windows.h"
#include "support/NamedRows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testing_support::NamedRow;

namespace {

// An English locale for the length of a test, and Qt's Chinese texts as the program has them.
class ChineseQtTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QLocale() copies the default locale in force. It is taken before the next line replaces
        // it, so that TearDown can put it back for later tests.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // When this assertion fails, GoogleTest skips the test body but still calls TearDown, so
        // the locale is restored and the texts are dropped even if they never loaded.
        ASSERT_TRUE(platform::useChineseQtTexts())
            << "Qt's translations are not installed (package qt6-translations-l10n)";
    }
    void TearDown() override
    {
        // The saved locale goes back last, so it is the one that remains whatever the drop does to
        // the default. Loading and dropping the texts does change what QLocale() formats, as the
        // file size check in the test below shows.
        platform::dropChineseQtTexts();
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
};

// Builds the edit's context menu anew on each call, so the texts are those of the translations
// installed at that moment. Separators are left out and the menu's order is kept.
QStringList menuTexts(QLineEdit &edit)
{
    // Qt hands the standard context menu to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Qt may put the shortcut after a tab in the action's text. Only the part before it is kept,
    // so "撤消(&U)" followed by a tab and a key name gives "撤消(&U)", and the platform's shortcuts do
    // not matter to the comparison.
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

TEST_F(ChineseQtTexts, EditMenusAndStandardButtonsReadInChineseUnderAnEnglishLocale)
{
    QLineEdit edit(QStringLiteral("B3"));
    EXPECT_EQ(menuTexts(edit), (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                                            QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                            QStringLiteral("全选")}));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Save | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("关闭"));

    // What Qt formats by the locale: file sizes in the file dialog.
    EXPECT_EQ(QLocale().formattedDataSize(2), QStringLiteral("2 字节"));

    // Without the catalogues the same menu is English: the texts above are the translations'.
    platform::dropChineseQtTexts();
    // value(0) gives an empty string for an empty list, so a menu without actions fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(menuTexts(edit).value(0), QStringLiteral("&Undo"));
    QMessageBox fresh;
    fresh.setStandardButtons(QMessageBox::Yes);
    EXPECT_EQ(fresh.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(QLocale().formattedDataSize(2), QStringLiteral("2 bytes"));
}

// Runs `step` on the modal window in front, once it is one of type W, while `run` blocks in
// its own event loop; fails the test when none appears.
template <class W>
void whenShown(std::function<void(W &)> step, bool *seen)
{
    // The timer has no parent and outlives this call, which returns at once. It can fire only when
    // an event loop runs, so whenShown must be called before the blocking call whose window it is
    // to answer.
    auto *poll = new QTimer;
    poll->setInterval(20);
    // The count is shared because the callback outlives this function's locals.
    auto left = std::make_shared<int>(500); // ten seconds
    QObject::connect(poll, &QTimer::timeout, [poll, step, seen, left] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        // The cast also gives null while a modal window of another type is in front, so the poll
        // waits through it. The count goes down only on turns without a match. At zero the code
        // falls through with a null window, the step is not run and `*seen` stays as it was, which
        // the caller has to check.
        if (!window && --*left > 0)
            return;
        // Stopped before the step runs, because the step may open a nested event loop in which a
        // running timer would fire again and repeat the step. The timer is the sender of the
        // signal being handled, so it is deleted later, not here.
        poll->stop();
        poll->deleteLater();
        if (window && window->isVisible()) {
            *seen = true;
            step(*window);
        }
    });
    poll->start();
}

struct TypedName : NamedRow {
    const char *typed;      // into the dialog's name field
    const char *existing;   // a file already in the folder, or nullptr
    const char *question;   // the replace question expected, or nullptr
    const char *written;    // the path returned, in the folder
};

class SaveDialog : public ::testing::TestWithParam<TypedName> {};

// The save call blocks in the dialog's own event loop, so everything the user would do is set up
// beforehand as polled steps: type a name, press Return and, where a question is expected, answer
// yes. The checks on the result come after the call returns.
TEST_P(SaveDialog, GivesTheNameTheTypesSuffixBeforeItAsksAboutReplacing)
{
    const TypedName &t = GetParam();
    ASSERT_TRUE(platform::useChineseQtTexts());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (t.existing) {
        // Opening for writing creates an empty file, and the destructor closes it at the end of
        // the block, before the dialog looks at the folder.
        QFile file(dir.filePath(QString::fromUtf8(t.existing)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool dialogSeen = false, questionSeen = false;
    QString asked;
    whenShown<QFileDialog>(
        [&](QFileDialog &dialog) {
            // This is the object name of the name field in Qt's own file dialog, so the test
            // depends on Qt's widget dialog being shown and not the desktop's.
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("报告.pdf"));
            name->setText(QString::fromUtf8(t.typed));
            // Armed before Return is pressed, since the question may run its own loop inside the
            // key press, and then keyClick returns only once it is answered. Until the question
            // appears the file dialog is the modal window in front, which this poll passes over
            // because it is no QMessageBox.
            if (t.question)
                whenShown<QMessageBox>(
                    [&](QMessageBox &box) {
                        asked = box.text();
                        QAbstractButton *yes = box.button(QMessageBox::Yes);
                        ASSERT_NE(yes, nullptr);
                        EXPECT_EQ(yes->text(), QStringLiteral("是(&Y)"));
                        yes->click();
                    },
                    &questionSeen);
            QTest::keyClick(name, Qt::Key_Return);
        },
        &dialogSeen);
    const std::optional<QString> chosen = platform::askSaveFileName(
        nullptr, {QStringLiteral("保存为PDF"), dir.filePath(QStringLiteral("报告.pdf")), QStringLiteral("PDF 文件 (*.pdf)"),
                  QStringLiteral("pdf")});
    // Dropped before the assertions below, any of which can end the test early and would otherwise
    // leave the Chinese texts installed for later tests.
    platform::dropChineseQtTexts();
    ASSERT_TRUE(dialogSeen) << "no file dialog";
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QDir::cleanPath(*chosen), QDir::cleanPath(dir.filePath(QString::fromUtf8(t.written))));
    EXPECT_EQ(questionSeen, t.question != nullptr);
    if (t.question) {
        EXPECT_EQ(asked, QString::fromUtf8(t.question));
    }
}

// The third row shows why the order matters. "第一组.png" is typed and only "第一组.pdf" exists, so a
// check on the name as typed would find nothing to replace. With the suffix changed first, the
// question names the PDF that would be overwritten.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveDialog,
    ::testing::Values(TypedName{{"NoSuffix"}, "第一组", nullptr, nullptr, "第一组.pdf"},
                      TypedName{{"PictureSuffix"}, "第一组.png", nullptr, nullptr, "第一组.pdf"},
                      TypedName{{"PictureSuffixOfAnExistingPdf"}, "第一组.png", "第一组.pdf",
                                "第一组.pdf 已存在。\n您想要替换它吗？", "第一组.pdf"},
                      TypedName{{"RightSuffixInCapitals"}, "第一组.PDF", nullptr, nullptr, "第一组.PDF"}),
    testing_support::RowName());

struct Suffixed : NamedRow {
    const char *path;
    // Given without its dot.
    const char *suffix;
    const char *written;
};

class PathWithSuffix : public ::testing::TestWithParam<Suffixed> {};

TEST_P(PathWithSuffix, CarriesTheSuffixOfItsType)
{
    const Suffixed &t = GetParam();
    EXPECT_EQ(platform::pathWithSuffix(QString::fromUtf8(t.path), QString::fromUtf8(t.suffix)), QString::fromUtf8(t.written));
}

// Picture and PDF endings are replaced, in capitals too, while other endings such as ".张三" and
// ".v2" count as part of the name and get the suffix appended. Only the last ending of the file
// name counts, so "报告.pdf.png" becomes "报告.pdf.pdf". A leading dot starts a name and not a suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, PathWithSuffix,
    ::testing::Values(Suffixed{{"PdfKept"}, "/home/s/报告.pdf", "pdf", "/home/s/报告.pdf"},
                      Suffixed{{"CapitalsKept"}, "/home/s/报告.PDF", "pdf", "/home/s/报告.PDF"},
                      Suffixed{{"NoneAppended"}, "/home/s/报告", "pdf", "/home/s/报告.pdf"},
                      Suffixed{{"PngReplacedForPdf"}, "/home/s/报告.png", "pdf", "/home/s/报告.pdf"},
                      Suffixed{{"PdfReplacedForPng"}, "/home/s/报告.pdf", "png", "/home/s/报告.png"},
                      Suffixed{{"JpegReplacedForPng"}, "/home/s/报告.JPEG", "png", "/home/s/报告.png"},
                      Suffixed{{"BareDotCompleted"}, "/home/s/报告.", "pdf", "/home/s/报告.pdf"},
                      Suffixed{{"OtherDotKept"}, "/home/s/第1组.张三", "pdf", "/home/s/第1组.张三.pdf"},
                      Suffixed{{"VersionKept"}, "/home/s/report.v2", "png", "/home/s/report.v2.png"},
                      Suffixed{{"HiddenNameIsNoSuffix"}, "/home/s/.png", "pdf", "/home/s/.png.pdf"},
                      Suffixed{{"DotInFolderIgnored"}, "/home/s.pdf/报告", "png", "/home/s.pdf/报告.png"},
                      Suffixed{{"DoubleSuffixLastCounts"}, "/home/s/报告.pdf.png", "pdf", "/home/s/报告.pdf.pdf"}),
    testing_support::RowName());

// A session that offers the portal: a bus, the portal's service and Qt's theme for it.
struct Session : NamedRow {
    // Whether a bus address is passed. Either this or the socket is enough for a bus.
    bool busAddress;
    bool busSocket; // XDG_RUNTIME_DIR/bus
    bool service;
    const char *backend; // the interfaces a backend's .portal file lists, or nullptr: none
    bool plugin;
    // The expected answer: true only with a bus in either form, the service file, a backend that
    // lists the file chooser, and the plugin.
    bool offered;
};

constexpr char chooserBackend[] = "org.freedesktop.impl.portal.FileChooser;org.freedesktop.impl.portal.Print;";

class DesktopPortal : public ::testing::TestWithParam<Session> {};

TEST_P(DesktopPortal, IsUsedOnlyWhereTheSessionOffersIt)
{
    const Session &t = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir r(root.path());
    // The folders are made for every row, as opening a file does not create them. Rows therefore
    // differ only in the files present and the address passed.
    ASSERT_TRUE(r.mkpath(QStringLiteral("run")) && r.mkpath(QStringLiteral("share/dbus-1/services")) &&
                r.mkpath(QStringLiteral("share/xdg-desktop-portal/portals")) && r.mkpath(QStringLiteral("plugins/platformthemes")));
    const auto touch = [&](const QString &path, const QByteArray &text = {}) {
        QFile f(r.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    if (t.busSocket)
        touch(QStringLiteral("run/bus"));
    if (t.service)
        touch(QStringLiteral("share/dbus-1/services/org.freedesktop.portal.Desktop.service"));
    if (t.backend)
        touch(QStringLiteral("share/xdg-desktop-portal/portals/gtk.portal"),
              QByteArray("[portal]\nDBusName=org.freedesktop.impl.portal.desktop.gtk\nInterfaces=") + t.backend + "\n");
    // An empty file stands for the plugin, so the rows that expect true hold only if its presence
    // is tested without loading it.
    if (t.plugin)
        touch(QStringLiteral("plugins/platformthemes/libqxdgdesktopportal.so"));
    // The first data folder does not exist. It has to be passed over and the service and backend
    // found in the second.
    EXPECT_EQ(platform::desktopPortalOffered(t.busAddress ? QStringLiteral("unix:path=/run/user/1000/bus") : QString(),
                                             r.filePath(QStringLiteral("run")),
                                             {r.filePath(QStringLiteral("nothing")), r.filePath(QStringLiteral("share"))},
                                             r.filePath(QStringLiteral("plugins"))),
              t.offered);
}

// Each row that expects false takes away one requirement and keeps the others, so it fails for
// that reason alone.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopPortal,
    ::testing::Values(Session{{"Desktop"}, true, false, true, chooserBackend, true, true},
                      Session{{"BusOnlyAsSocket"}, false, true, true, chooserBackend, true, true},
                      Session{{"NoBus"}, false, false, true, chooserBackend, true, false},
                      Session{{"NoPortalService"}, true, true, false, chooserBackend, true, false},
                      Session{{"NoBackend"}, true, true, true, nullptr, true, false},
                      Session{{"BackendWithoutFileDialogs"}, true, true, true,
                              "org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.Settings;", true, false},
                      Session{{"NoPortalTheme"}, true, true, true, chooserBackend, false, false}),
    testing_support::RowName());

struct Placed : NamedRow {
    QSize size;
    // The owner's rectangle, or the screen's when there is no owner to stand over, in the same
    // coordinates as `available`.
    QRect over;
    QRect available;
    QPoint at;
};

class Centring : public ::testing::TestWithParam<Placed> {};

TEST_P(Centring, PutsAWindowOverItsOwnerInsideTheScreen)
{
    const Placed &t = GetParam();
    EXPECT_EQ(platform::centredIn(t.size, t.over, t.available), t.at);
}

// Halves round down: in the first row x is 192 + (640 - 229) / 2 = 397 and y is 144 + (480 - 87) /
// 2 = 340. The result is then kept inside the available area: x = -150 becomes 0 in the third row,
// and y = 500 becomes 32 + 736 - 300 = 468 in the fourth. A window larger than the area starts at
// its top left corner, so its title stays in reach.
INSTANTIATE_TEST_SUITE_P(
    Table, Centring,
    ::testing::Values(Placed{{"OverTheMainWindow"}, {229, 87}, {192, 144, 640, 480}, {0, 0, 1024, 768}, {397, 340}},
                      Placed{{"OverTheScreen"}, {290, 231}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {367, 268}},
                      Placed{{"OwnerNearTheLeftEdge"}, {400, 100}, {-100, 300, 300, 200}, {0, 0, 1024, 768}, {0, 350}},
                      Placed{{"OwnerBelowThePanel"}, {400, 300}, {0, 500, 400, 300}, {0, 32, 1024, 736}, {0, 468}},
                      Placed{{"LargerThanTheScreen"}, {1280, 960}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}}),
    testing_support::RowName());

} // namespace
