#include "app/Program.h"

#include "app/Content.h"
#include "kit/Layout.h"
#include "platform/Messages.h"

#include <QApplication>

namespace app {

int runProgram(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(platform::applicationTitle());
    // The program's text, set once; the few other sizes and styles derive from it.
    application.setFont(kit::layout::chineseFont(13));

    // The main window first (it sets up the experiment), then the step dialog, then the record;
    // the window makes both.
    TfrmContent content;
    content.show();
    return application.exec();
}

} // namespace app
