#include "app/Program.h"

#include "app/Content.h"
#include "photographing/Rec.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QFont>

namespace app {

int runProgram(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(platform::applicationTitle());
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    application.setFont(font);

    // The main window first (it sets up the experiment), then the step dialog, then the record.
    photographing::TfrmRecord record;
    ContentOptions options;
    options.record = &record;
    TfrmContent content(std::move(options));
    content.show();
    return application.exec();
}

} // namespace app
