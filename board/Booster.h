#pragma once

#include "board/BoardServices.h"
#include "model/Kinds.h"

#include <array>

// The booster bar of the level screen: five buttons, each with its stock, a
// mark while its booster is active, and a purchase popup when the stock is
// out. The bar keeps the state; the level screen draws it through a
// BoosterBarView.

namespace crumb {

class Board;

class Booster {
public:
    // The game's bar: the first one made; a later one stays out of the way.
    static Booster* instance;

    struct Button {
        bool shown = false;
        bool interactable = true;
        bool active = false;  // the mark of an active booster
        int amount = 0;       // the stock shown
    };

    explicit Booster(Board& board, BoosterBarView* view = nullptr);
    ~Booster();
    Booster(const Booster&) = delete;
    Booster& operator=(const Booster&) = delete;

    Board& board;

    // Shows the buttons the level has reached, with their stocks.
    void SetUp();

    void SingleBoosterClick() { Click(BOOSTER_TYPE::SINGLE_BREAKER); }
    void RowBoosterClick() { Click(BOOSTER_TYPE::ROW_BREAKER); }
    void ColumnBoosterClick() { Click(BOOSTER_TYPE::COLUMN_BREAKER); }
    void RainbowBoosterClick() { Click(BOOSTER_TYPE::RAINBOW_BREAKER); }
    void OvenBoosterClick() { Click(BOOSTER_TYPE::OVEN_BREAKER); }

    void ShowPopup(BOOSTER_TYPE check);
    void ActiveBooster(BOOSTER_TYPE check);
    void CancelBooster(BOOSTER_TYPE check);
    // The active booster has been applied: it ends and costs one of its stock.
    void BoosterComplete();

    const Button& ButtonOf(BOOSTER_TYPE type) const;

private:
    void Click(BOOSTER_TYPE type);
    Button* Find(BOOSTER_TYPE type);
    void SetOthersInteractable(BOOSTER_TYPE check, bool interactable);
    void ShowAmount(BOOSTER_TYPE type);

    std::array<Button, 5> buttons_{};
    BoosterBarView noView_;
    BoosterBarView* view_;
};

}  // namespace crumb
