#include "app/Program.h"
#include "platform/Process.h"

int main(int argc, char **argv)
{
    // Everything the program made is gone when runProgram returns.
    platform::endProcess(app::runProgram(argc, argv));
}
