/*
 * Builds the yes-or-no question, the rating prompt and the two game services screens, each from
 * OpenOnlinePopup with text and buttons added. Small components tie a popup to its caller: one
 * delivers the question's answer a single time, the other gives the rate controller a way to close
 * the prompt. Handlers reach a popup through handles, because it may be gone when they run. The
 * rate controller and the services are captured by reference, so they must outlive the popups that
 * use them.
 */
#include "online/OnlinePopups.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/OnlineWidgets.h"
#include "online/RateController.h"
#include "ui/AnimatedButton.h"
#include "ui/TextWrap.h"

#include <ctime>

namespace crumb {
namespace {

// Holds a question's answer until it is given; the popup going unanswered
// (closed with its scene) answers no, so the asker always hears back.
class QuestionAnswer : public Component {
public:
    explicit QuestionAnswer(std::function<void(bool)> answer) : answer_(std::move(answer)) {}
    ~QuestionAnswer() override { Give(false); }
    void Give(bool yes) {
        if (!answer_) return;
        // The callback is taken out before it runs, so a second Give, such as the destructor's no
        // after a button's yes, finds nothing to call. It is cleared explicitly because a
        // moved-from std::function has no specified content.
        auto answer = std::move(answer_);
        answer_ = nullptr;
        answer(yes);
    }

private:
    std::function<void(bool)> answer_;
};

// Lets the rate controller close the prompt while it shows.
class RatePrompt : public Component {
public:
    explicit RatePrompt(RateController& rate) : rate_(rate) {}
    ~RatePrompt() override {
        if (owner_) rate_.hidePopup = nullptr;
    }
    void Claim() {
        owner_ = true;
        GameObject* self = &gameObject();
        // The controller may call hidePopup when the popup is already gone; the handle then gives
        // null and nothing happens.
        const ObjectHandle handle = self;
        rate_.hidePopup = [handle] {
            if (GameObject* popup = handle.Get()) CloseOwnPopup(*popup);
        };
    }

private:
    RateController& rate_;
    // Set by Claim; without it the destructor leaves the controller's hidePopup alone.
    bool owner_ = false;
};

// The day is that of the device's own time zone. A time that cannot be converted gives an empty
// text, so the report line simply has no date.
std::string DateOf(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!localtime_r(&time, &parts)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

}  // namespace

void AskInPopup(Scene& scene, const std::string& question, const std::string& yes, const std::string& no,
                std::function<void(bool)> answer) {
    GameObject* root = nullptr;
    QuestionAnswer* holder = nullptr;
    // The outer lambda reads holder by reference, so it may be called only after the component has
    // been added below. The handler it returns keeps its own handle and value and can outlive this
    // function.
    const auto give = [&holder](bool value) {
        return [handle = Handle<QuestionAnswer>(holder), value] {
            if (QuestionAnswer* h = handle.Get()) h->Give(value);
        };
    };
    GameObject& popup = OpenOnlinePopup(scene, kQuestionPopup, "Your progress", {620, 620});
    root = &popup;
    holder = root->AddComponent<QuestionAnswer>(std::move(answer));
    // The close button says no before the popup closes.
    if (GameObject* close = root->FindChild("CloseButton"))
        close->GetComponent<AnimatedButton>()->m_OnClick.insert(close->GetComponent<AnimatedButton>()->m_OnClick.begin(),
                                                               give(false));
    AddInk(scene, *root, "Question", WrapWords(question, 28), 32, {0, 70});
    AnimatedButton& yesButton = AddLabelledButton(scene, *root, "YesButton", "UI/Buttons/wide_green", {260, 100},
                                                  {-140, -190}, yes, 34);
    AnimatedButton& noButton = AddLabelledButton(scene, *root, "NoButton", "UI/Buttons/wide_orange", {260, 100},
                                                 {140, -190}, no, 34);
    // The answer is added as a listener ahead of the closing one, because a popup that closes
    // unanswered says no: a yes has to be given first.
    for (auto [button, value] : {std::pair{&yesButton, true}, std::pair{&noButton, false}}) {
        button->AddListener(give(value));
        GameObject* shown = root;
        button->AddListener([handle = ObjectHandle(shown)] {
            ClickSound();
            if (GameObject* p = handle.Get()) CloseOwnPopup(*p);
        });
    }
    Log().info("Question shown: {}", question);
}

void OpenRatePopup(Scene& scene, RateController& rate, int coins) {
    // The popup's close callback and the Later button both end in CloseRatePopup, so the
    // controller learns of either in the same way.
    GameObject& root = OpenOnlinePopup(scene, kRatePopup, "Rate us", {620, 620}, [&rate] { rate.CloseRatePopup(); });
    // Claim is separate from the constructor because it asks for the game object, which needs the
    // component to be attached.
    root.AddComponent<RatePrompt>(rate)->Claim();
    AddInk(scene, root, "Text", WrapWords("Enjoying Crumbellia? Rate it in the store and get " + std::to_string(coins) +
                                             " coins.", 26), 32, {0, 70});
    AnimatedButton& rateButton =
        AddLabelledButton(scene, root, "RateButton", "UI/Buttons/wide_green", {260, 100}, {-140, -190}, "Rate", 36);
    // Neither button closes the popup itself. Both call the controller, which can close it through
    // the hidePopup set by Claim.
    rateButton.AddListener([&rate] {
        ClickSound();
        rate.OnClickRateMe();
    });
    AnimatedButton& later =
        AddLabelledButton(scene, root, "LaterButton", "UI/Buttons/wide_orange", {260, 100}, {140, -190}, "Later", 36);
    later.AddListener([&rate] {
        ClickSound();
        rate.CloseRatePopup();
    });
    Log().info("Rating prompt shown");
}

void OpenGameServicesScreen(Scene& scene, GooglePlayServiceManager& services, GooglePlayServiceManager::Screen screen) {
    const bool leaderboard = screen == GooglePlayServiceManager::Screen::Leaderboard;
    GameObject& root = OpenOnlinePopup(scene, leaderboard ? kLeaderboardScreen : kAchievementsScreen,
                                       leaderboard ? "Leaderboard" : "Achievements", {620, 820});
    float y = 250;
    if (leaderboard) {
        const long best = services.Best(services.LeaderboardId());
        AddInk(scene, root, "Best", best > 0 ? "Highest level reached: " + std::to_string(best) : "No level reported yet", 36,
               {0, y});
        y -= 80;
        AddInk(scene, root, "Heading", "Latest reports", 28, {0, y});
        y -= 56;
        const auto& reports = services.Reports();
        // Reports are stored oldest first, so the walk starts at the back. Those of other
        // leaderboards are passed over without using up one of the six lines. The first line is at
        // 250 - 80 - 56 = 114 and the sixth at 114 - 5 * 48 = -126, above the button at -300.
        int shown = 0;
        for (auto it = reports.rbegin(); it != reports.rend() && shown < 6; ++it) {
            if (it->leaderboardId != services.LeaderboardId()) continue;
            AddInk(scene, root, "Report" + std::to_string(shown),
                   "Level " + std::to_string(it->value) + "   " + DateOf(it->unixSeconds), 28, {0, y});
            y -= 48;
            ++shown;
        }
        AnimatedButton& more = AddLabelledButton(scene, root, "AchievementsButton", "UI/Buttons/wide_blue", {340, 100},
                                                 {0, -300}, "Achievements", 34);
        // The handle lets the button close this popup before the achievements screen is asked for,
        // so the two do not lie over each other.
        const ObjectHandle self = &root;
        more.AddListener([self, &services] {
            ClickSound();
            if (GameObject* shown = self.Get()) CloseOwnPopup(*shown);
            services.ShowAchievement();
        });
    } else {
        int row = 0;
        // Achievements returns a new list by value, which the loop keeps alive until it ends. Rows
        // go down by 62 from 250, so the fifth is at 2.
        for (const auto& achievement : services.Achievements()) {
            AddInk(scene, root, "Achievement" + std::to_string(row++),
                   achievement.title + (achievement.unlocked ? "   done" : "   not yet"), 30, {0, y});
            y -= 62;
        }
    }
    Log().info("Game services screen shown: {}", leaderboard ? "leaderboard" : "achievements");
}

}  // namespace crumb
