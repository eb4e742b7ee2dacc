#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

std::optional<QLocale> &localeBefore()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

bool useChineseQtTexts()
{
    if (!installed().empty())
        return true;
    // What Qt formats by the locale, not by a catalogue (file sizes and dates in the file
    // dialog, the names of file types), in Chinese too. The program's own numbers are written
    // and read in the C locale wherever it matters.
    if (!localeBefore())
        localeBefore() = QLocale();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the dialogs, menus and buttons; qtmultimedia the sound errors. Named
    // directly rather than through the qt_zh_CN meta-catalogue, so each is found or missed
    // on its own.
    bool base = false;
    for (const char *name : {"qtbase", "qtmultimedia"}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QLatin1String(name) + QLatin1String("_zh_CN"), folder))
            continue;
        if (QCoreApplication::installTranslator(translator.get())) {
            base = base || qstrcmp(name, "qtbase") == 0;
            installed().push_back(std::move(translator));
        }
    }
    return base;
}

void dropChineseQtTexts()
{
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    if (localeBefore()) {
        QLocale::setDefault(*localeBefore());
        localeBefore().reset();
    }
}

} // namespace platform
