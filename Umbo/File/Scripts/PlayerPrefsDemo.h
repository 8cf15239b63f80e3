// PlayerPrefsDemo.h: a placeholder component of the file demos; its first frame does nothing.
#pragma once

#include "platform/core/ComponentOf.h"

class PlayerPrefsDemo final : public platform::ComponentOf<PlayerPrefsDemo> {
protected:
    void onFirstFrame() override { }
};
