// Compiled the way the platform library is, by the test layers.platform_cannot_see_the_program:
// the first include must be found and the compiler must stop at the second, because the platform
// layer has no way to the program's folders.
#include "platform/Files.h"
#include "shell/Program.h"
