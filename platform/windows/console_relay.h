// The standard streams shown in a console, in their letters: the program's messages are
// UTF-8, and the C library hands a console bytes it reads in some code page of its own
// (852, or Latin-1 under wine's, which makes "użycie" of "uÅ¼ycie").
#pragma once

namespace platform {

// Sends what the C library writes on stdout and/or stderr through a pipe to a thread that
// writes it to the console as UTF-16, the console's own form, whatever its code page;
// `console` is the handle to write to. What was written is all shown before the program
// ends. Streams redirected to a file or a pipe are never given here: they take the UTF-8.
void relayToConsole(void* console, bool out, bool err);

}  // namespace platform
