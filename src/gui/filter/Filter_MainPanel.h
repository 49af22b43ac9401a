#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/filter/Filter_DualPanel.h"
#include "gui/filter/Filter_MainBgPanel.h"
#include "gui/filter/Filter_PanLevPanel.h"
#include "gui/filter/Filter_ResoPanel.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/widgets/FilterTypeButton.h"

#include <array>
#include <functional>
#include <memory>

/** The main filter's section of the editor: a header with the power button ("A0_a0"), the
    filter-type selector ("A0_e0") and the mix ("A0_f0"); a body showing the page of the current
    filter type, one page per type in a tabbed holder whose tab bar is hidden; and the pan and
    level column at the right. Power off disables the pages, the selector, the mix and the column,
    and leaves the power button usable. It recalls the main filter's unit presets into the pages.
    [message thread] */
class Filter_MainPanel : public QoGuiBase,
                         public QoFilterModeContext,
                         public QoFilterSectionContext
{
public:
    static constexpr int numTypes = 6;
    static constexpr int startDelayMs = 200;
    /** The tab names, in type order. */
    static const std::array<const char*, numTypes> tabNames;
    /** The child of a main-filter state each type's page recalls, in type order. */
    static const std::array<const char*, numTypes> stateChildNames;

    /** Makes the page of a type the section does not build itself (3 Xover, 4 Formant,
        5 Resonator), with the arguments the built pages take; called once per such type, in type
        order, during construction. A page's editor joins the section by implementing
        Filter_TypePage and being made here. */
    using PageFactory = std::function<std::unique_ptr<Filter_TypePage> (int type, juce::AudioProcessorValueTreeState&,
                                                                        juce::ValueTree, QoParamAttacher&,
                                                                        FilterEngineData&)>;
    /** The factory the editor uses: the crossover page for type 3, the formant page for 4 and
        the resonator bank's page for the remaining one, 5. */
    static std::unique_ptr<Filter_TypePage> makeTypePage (int type, juce::AudioProcessorValueTreeState&,
                                                          juce::ValueTree, QoParamAttacher&, FilterEngineData&);

    /** Builds and binds the section on tree (the "filtermain" state); 200 ms later it shows the
        current type's page and applies the power state. */
    Filter_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                      FilterEngineData& data, const PageFactory& makeOtherPage = makeTypePage);
    ~Filter_MainPanel() override;

    void resized() override;

    /** Shows the page of the selector's type (clamped to the six) and, for a type in range, tells
        the page it is shown. */
    void filterModeChanged() override;
    /** Enables or disables the pages, the selector, the mix and the column by the power button. */
    void onoffButtonStateChange();

    juce::Component& getFilterSectionComponent() override { return *this; }
    /** Sets the filter type from "A0_e0" and hands each child present ("svf" .. "reso") to its
        page, in type order; a missing child leaves its page untouched, the root's pan, level and
        mix are not read. An invalid tree does nothing. */
    void loadMainFilterStateFromVt (juce::ValueTree state) override;

    Filter_TypePage& getPage (int type) const { return *pages[(size_t) type]; }
    Filter_SvfPanel& getSvfPanel() noexcept { return svfPanel; }
    Filter_ResoPanel& getResoPanel() noexcept { return resoPanel; }
    Filter_DualPanel& getDualPanel() noexcept { return dualPanel; }
    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    FilterTypeButton& getTypeButton() noexcept { return typeButton; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }
    Filter_PanLevPanel& getPanLevPanel() noexcept { return panLevPanel; }
    QoModulatableKnob& getMixKnob() noexcept { return mixKnob; }
    juce::Label& getMixLabel() noexcept { return mixLabel; }
    Filter_MainBgPanel& getBgPanel() noexcept { return bgPanel; }

private:
    void setUpMix (juce::AudioProcessorValueTreeState&, juce::ValueTree, QoParamAttacher&);

    juce::SharedResourcePointer<QoCLAF_SvgButton> svgButtonLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    Filter_MainBgPanel bgPanel;
    juce::TextButton powerButton;
    FilterTypeButton typeButton { false };
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    Filter_SvfPanel svfPanel;
    Filter_ResoPanel resoPanel;
    Filter_DualPanel dualPanel;
    std::array<std::unique_ptr<Filter_TypePage>, numTypes> otherPages;
    std::array<Filter_TypePage*, numTypes> pages {};
    Filter_PanLevPanel panLevPanel;
    juce::Label mixLabel;
    QoModulatableKnob mixKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    QoDelayedCall startCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainPanel)
};
