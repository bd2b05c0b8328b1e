// The process entry: runs the game's WinMain and ends with its result
// (-1 becomes exit status 255).
#include "platform/win32.h"

// The game's one instance handle; nothing looks inside it.
struct HINSTANCE__ {
};

namespace {
HINSTANCE__ g_instance;
char g_noCommandLine[] = "";
}  // namespace

int main()
{
    return WinMain(&g_instance, nullptr, g_noCommandLine, SW_SHOWDEFAULT);
}
