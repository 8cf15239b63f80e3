/*
 * Shows the win or lose side of a result panel and fills the win side with the score and counts
 * passed in.
 */
#include "Game/Scripts/PlayGame/SumupMediator.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

// A label that is not set is passed over, so the others still get their numbers.
void write(platform::Ref<platform::Text> const& label, int value)
{
    if (label.alive())
        label->setText(std::to_string(value));
}

} // namespace

void SumupMediator::ShowWin(int score, int sick, int good, int bad, int shit, int miss)
{
    if (winPanel.alive())
        winPanel->setActive(true);
    write(txtScore, score);
    write(txtSick, sick);
    write(txtGood, good);
    write(txtBad, bad);
    write(txtShit, shit);
    write(txtMiss, miss);
}

void SumupMediator::ShowLose()
{
    if (losePanel.alive())
        losePanel->setActive(true);
}

void SumupMediator::ReplayClick() { }

void SumupMediator::HomeClick() { }
