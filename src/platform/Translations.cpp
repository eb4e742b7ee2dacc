#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace platform {

namespace {

std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

} // namespace

bool useChineseQtTexts()
{
    if (!installed().empty())
        return true;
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
}

} // namespace platform
