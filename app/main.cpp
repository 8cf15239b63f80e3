#include <cstdio>

int main()
{
    std::puts("rhythm: nothing to run yet");
    return 0;
}
