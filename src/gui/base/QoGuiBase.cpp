/*
 * Gives both hooks empty bodies, so subclasses override just what they need.
 */
#include "gui/base/QoGuiBase.h"

void QoGuiBase::calloutBoxButtonIsClicked (int) {}

void QoGuiBase::localPresetIsChanged() {}
