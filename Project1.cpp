// SPDX-License-Identifier: MIT
#include <cstdio>

int main() {
    std::fputs("Tapwise: the window is not built yet; the training logic is in trainer/.\n",
               stderr);
    return 1;
}
