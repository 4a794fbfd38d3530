#pragma once

#include "ui/binding/collection.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace ui {

/// The manager and view model of the scene "widgets", which shows every part of the kit at work.
class WidgetGallery final : public UIManager {
public:
    static void Describe(TypeBuilder<WidgetGallery>& type);

private:
    Collection Rifles();
    Collection Scores();
    void SetPage(int page);
    void SetVolume(float volume);
    void StepCount(int step);
    void AskToBuy();

    PlainWindow::Opener _details;
    PlainWindow::Opener _notice;
    Handle<ChoosePopupView> _buyPopup;

    int _page = 0;
    int _coins = 12450;
    int _count = 3;
    int _chosenRifle = 1;
    float _volume = 0.6f;
    bool _hints = true;
    bool _rowsReversed = false;
    std::string _name;
};

}  // namespace ui
