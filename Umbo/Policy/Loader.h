// Loader.h: the policy popup: hidden at the first frame; its buttons open the page or accept.
#pragma once

#include "Umbo/File/Scripts/Serializable.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <boost/describe.hpp>

#include <string>

class Loader final : public platform::ComponentOf<Loader> {
public:
    // Whether the player accepted the policy; kept in its own save file.
    class Data final : public Umbo::Serializable<Data> {
    public:
        PLATFORM_TYPE_NAME(Data, "Loader+Data")

        bool isPolicyAccepted { false };
    };

    // Cleared by Destruct; nothing sets it.
    static inline platform::Ref<Loader> instance;

    platform::Ref<platform::GameObject> policyPopup;
    platform::Ref<platform::Button> policyBtn;
    platform::Ref<platform::Button> acceptPolicyBtn;
    std::string policyUrl;
    // Seconds of real time before the (empty) follow-up call.
    float delay { 2 };
    std::string sceneToLoad;

    // Bound by a control of the scene, if any.
    void Destruct();

protected:
    void onFirstFrame() override;

private:
    void LoadGame();
    void ValidatePolicy();
    void CreateDelegates();
};

BOOST_DESCRIBE_STRUCT(Loader::Data, (), (isPolicyAccepted))
