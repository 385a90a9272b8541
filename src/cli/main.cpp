// daxilo-cli: the batch tool. Runs the same core as the GUI without a window.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--version") {
        std::cout << VZ_VERSION_TEXT << "\n";
        return 0;
    }
    std::cerr << "usage: daxilo-cli --version\n";
    return 2;
}
