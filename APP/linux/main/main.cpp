// Entry point of the client. The window layer, the screens and the services come with their own
// changes; until then the program says so instead of pretending to run.
#include <cstdio>

int main()
{
    std::printf("quorvex 6.29.1: the window layer and the screens are not built yet; nothing to show.\n");
    return 0;
}
