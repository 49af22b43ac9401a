/*
 * Sends synthetic mouse and key input to the X server through XTEST and reads screen pixels back
 * into a JUCE image. Each call builds a Connection on the stack, gives up early if no display
 * opened, queues its requests and ends input with XSync, which waits until the server has handled
 * them. No connection outlives its call, so a button or key pressed by one call stays down until
 * another releases it.
 */
#include "XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
struct Connection
{
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display;
};
} // namespace

namespace XScreen
{
bool isAvailable()
{
    return Connection().display != nullptr;
}

bool moveTo (juce::Point<int> position)
{
    Connection x;
    if (x.display == nullptr)
        return false;
    XTestFakeMotionEvent (x.display, -1, position.x, position.y, CurrentTime);
    XSync (x.display, False);
    return true;
}

bool click (juce::Point<int> position)
{
    Connection x;
    if (x.display == nullptr)
        return false;
    XTestFakeMotionEvent (x.display, -1, position.x, position.y, CurrentTime);
    XTestFakeButtonEvent (x.display, 1, True, CurrentTime);
    XTestFakeButtonEvent (x.display, 1, False, 50);
    XSync (x.display, False);
    return true;
}

bool button (juce::Point<int> position, int buttonNumber, bool down)
{
    Connection x;
    if (x.display == nullptr)
        return false;
    XTestFakeMotionEvent (x.display, -1, position.x, position.y, CurrentTime);
    XTestFakeButtonEvent (x.display, (unsigned int) buttonNumber, down ? True : False, CurrentTime);
    XSync (x.display, False);
    return true;
}

bool drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    Connection x;
    if (x.display == nullptr)
        return false;
    // The last argument of each fake event is a delay in milliseconds before it, so eight steps
    // spread the drag over 8 * 20 + 50 = 210 ms.
    XTestFakeMotionEvent (x.display, -1, from.x, from.y, CurrentTime);
    XTestFakeButtonEvent (x.display, 1, True, CurrentTime);
    for (int i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing keeps the integer path exact at its end: 10 pixels in 8
        // steps gives offsets 1, 2, 3, 5, 6, 7, 8, 10.
        const auto p = from + (to - from) * i / juce::jmax (steps, 1);
        XTestFakeMotionEvent (x.display, -1, p.x, p.y, 20);
    }
    XTestFakeButtonEvent (x.display, 1, False, 50);
    XSync (x.display, False);
    return true;
}

bool controlKey (bool down)
{
    Connection x;
    if (x.display == nullptr)
        return false;
    XTestFakeKeyEvent (x.display, XKeysymToKeycode (x.display, XK_Control_L), down ? True : False, CurrentTime);
    XSync (x.display, False);
    return true;
}

bool typeKeys (const juce::StringArray& keysymNames)
{
    Connection x;
    if (x.display == nullptr)
        return false;

    // Every name is resolved before the first key is sent, so an unknown one leaves nothing half
    // typed. Only key codes are kept and no Shift is added: "A" presses the same key as "a".
    juce::Array<KeyCode> codes;
    for (const auto& name : keysymNames)
    {
        const auto symbol = XStringToKeysym (name.toRawUTF8());
        const auto code = symbol != NoSymbol ? XKeysymToKeycode (x.display, symbol) : 0;
        if (code == 0)
            return false;
        codes.add (code);
    }
    for (const auto code : codes)
    {
        XTestFakeKeyEvent (x.display, code, True, CurrentTime);
        XTestFakeKeyEvent (x.display, code, False, 20);
    }
    XSync (x.display, False);
    return true;
}

juce::Image grab (juce::Rectangle<int> area)
{
    Connection x;
    if (x.display == nullptr || area.isEmpty())
        return {};

    auto* ximage = XGetImage (x.display, DefaultRootWindow (x.display), area.getX(), area.getY(),
                              (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    // Takes the low 24 bits as RGB and forces alpha opaque: 0x00336699 becomes 0xff336699.
    for (int py = 0; py < area.getHeight(); ++py)
        for (int px = 0; px < area.getWidth(); ++px)
            image.setPixelAt (px, py, juce::Colour ((juce::uint32) (0xff000000u | (XGetPixel (ximage, px, py) & 0xffffffu))));
    XDestroyImage (ximage);
    return image;
}
} // namespace XScreen
