/*
 * Spreads the shared reverb section over the whole panel, with no controls or default rows of its
 * own. Binding is therefore just bindSection followed by finishBinding, and the code here mainly
 * works out the geometry.
 */
#include "gui/fx/FX_ReverbPnl.h"

FX_ReverbPnl::FX_ReverbPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ReverbPanelBase (id, fxDataToUse, ".fxrvrb", "REVERB", 0.85f, 1.2f, {}, {})
{
}

void FX_ReverbPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    bindSection (rackTree, attacher);
    finishBinding (attacher);
}

void FX_ReverbPnl::layOut (juce::Rectangle<int> inner)
{
    const int X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();

    // The band of the Decay box (left) and the Duck box (right).
    const int T = juce::jmin (H, share (0.26f, H));
    const int B = T - juce::jmin (T, juce::jlimit (1, 8, share (0.05f, T)));
    const int R = juce::jmin (W, share (0.57f, W));
    // The gap is taken out of the Duck box's share. With W at 390 and B at 76, R is 222 and g2 is
    // 4, so Decay is 168 wide and Duck 218.
    const int g2 = juce::jmin (R, juce::jlimit (1, 12, share (0.055f, B)));
    const juce::Rectangle<int> left (X, Y, W - R, B), right (X + W - R + g2, Y, R - g2, B);

    juce::Path boxes;
    boxes.addRoundedRectangle (left.toFloat(), 2.0f);
    boxes.addRoundedRectangle (right.toFloat(), 2.0f);
    backgroundShape.setPath (boxes);

    const int a = share (0.09f, B), b = share (0.03f, B), c = share (0.13f, B);
    layOutDecay ({ X + b, Y + a, juce::jmax (W - R - 2 * b, 0), juce::jmax (B - 2 * a, 0) }, 0.22f);
    layOutDuck ({ right.getX() + a, Y + c, juce::jmax (right.getWidth() - 2 * a, 0), juce::jmax (B - 2 * c, 0) }, 0.66f, true);

    // Two rows of three knobs under the band, the second against the bottom.
    const int g6 = juce::jmin (H - T, juce::jlimit (1, 12, share (0.08f, B)));
    const int H3 = H - T - g6, Y3 = Y + T + g6;
    const int r1 = juce::jmin (H3, share (0.492f, H3)), r2 = juce::jmin (H3 - r1, r1);
    const int kw = share (0.29f, W), kg = share (0.04f, W);
    // Centres the three columns: a width of 390 gives knobs of 113 and gaps of 15, leaving 21
    // pixels, of which 10 go to the left.
    const int X0 = X + (int) ((double) (W - 2 * kg - 3 * kw) * 0.5);
    layOutKnobRows (X0, kw, kg, Y3, r1, Y3 + H3, r2);
}
