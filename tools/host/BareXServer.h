#pragma once

/** Xvfb runs no window manager, so atoms such as WM_STATE do not exist and JUCE's window code
    (which looks them up without creating them) gets atom 0 and an X error that ends the process.
    Interning them on a connection held open until exit avoids that. Call before JUCE starts. */
void prepareBareXServer();
