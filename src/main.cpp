#include "app/Program.h"

#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char **argv)
{
    // Reading the font configuration is the longest single step of the start. The first paint
    // draws no text, so it runs beside the window's first steps, done before text is measured.
    std::thread fonts([] { FcInit(); });
    const int result = app::runProgram(argc, argv);
    fonts.join();
    return result;
}
