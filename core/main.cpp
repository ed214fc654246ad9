#include <allegro.h>

#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::puts("zarn -h for help screen");
    return 0;
}
END_OF_MAIN()
