// The main window, from which every piece of work starts: the start-up,
// the main menus and their enabling, the picture screens, the work-window
// commands, quitting and the settings file.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"

namespace pq {

class Canvas;
class Label;
class MenuItem;
class MenuModel;
class Timer;
struct MainWindowLink;

class FORMMAIN : public Form {
    Q_OBJECT
public:
    FORMMAIN();
    static FORMMAIN& instance() { return Instance<FORMMAIN>::get(); }

    // The main menu bar, shared by every window that shows it.
    static MenuModel& FORMMAIN_menu();
    static MenuItem& menuItem(const QString& name);

    const WindowHelpers& helpers() const { return helpers_; }

    // Start-up (formmain_startup.cpp).
    void UNREGIS();
    void ZFORM_Activate();
    void Timer1_Action();

    // Menus (formmain_menu.cpp).
    void MENUON() { helpers_.MENUON(); }
    void MENUOFF() { helpers_.MENUOFF(); }
    void MENUCHECK() { helpers_.MenuCommand(3); }
    // While a save, a question or a panel of this window waits, the commands
    // that would start another session or change the data are out of use:
    // the four menus stay off (their items' shortcuts with them), whatever
    // else turns them on meanwhile, such as the window's activation. Holds
    // nest; when the last ends, the menus take the state last asked for.
    void HoldCommands();
    void ReleaseCommands();
    bool CommandsHeld() const { return commandHolds_ > 0 || panelShown(); }

    // Quitting and the settings (formmain_quit.cpp).
    bool MNUEXIT_Action();
    void ZMNUEXIT_Click();
    void SAVEREG();
    void WRITETEST();
    void MNURESET_Action();

    // Picture screens (picture_screens.cpp).
    void LABW(int type);
    void NOIMAGE();
    void MNUHHELP_Action();
    void MNUHSTART_Action();
    void MNUCUST_Action();
    void MNUABOUT_Action();
    void MNUGINFO_Action();
    void MNUSCAN2_Action();
    bool ImageMouseDown(const QString& canvas, int x, int y);

    // Work-window commands (formmain_commands.cpp).
    void ZMNUDIGXY_Click();
    void ZMNUDIGGEL_Click();
    void MNUDIGRET_Action();
    void ZMNULOAD_Click();
    void MNUGRAPH_Action();
    // Transform (x,y) Data Resolution: the ascending sort, the plain data
    // range, and the whole command with its panel.
    void MNUTRANS_Action() { GTRANS(); }
    void GTRANS();
    void GSORT();
    void GDETMAX();

    // Data set commands (formmain_data.cpp).
    void ZAVFILE();
    void ZMNUSAVE_Click();
    MainWindowLink dataLink();
    // The gel column panel: true on OK with SPV1..SPV11 taken from its boxes,
    // false on Cancel.
    bool ChooseGelColumns(const QString& caption);

    // The window's copies of the shared helpers.
    void DERROR() const { helpers_.DERROR(); }
    void TESTMIN() const { helpers_.TESTMIN(); }
    void MousePointer(int code) const { helpers_.MousePointer(code); }
    void DIGKEY();
    QString Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const {
        return helpers_.Inputbox(prompt, title, defaultText);
    }

    // Number-format caption of the splash and About screens.
    QString DUM;
    // Text of the splash picture's hot-spot boxes.
    QString MM;

    Canvas* canvas(const QString& name) const;
    Label* label(const QString& name) const;
    Timer* Timer1() const;
    bool panelShown() const;

protected:
    void EventOpen() override;
    bool EventCancelClose() override;
    void EventClose() override;
    void EventActivate() override;
    void EventResized() override;
    void EventMinimize() override;
    void EventMaximize() override;
    void EventRestore() override;
    bool EventKeyDown(int key, const QString& text) override;
    bool EventMouseDown(int x, int y) override;
    void EventEnableMenuItems() override;
    void EventPaint(Graphics& g) override;

private:
    enum class Screen { Splash, Help, Support, About, OtherProducts };
    void showScreen(Screen screen);
    void runScreen(Screen screen);
    void afterWorkWindow();
    void storeGeometry();
    void hideScreens();
    void recomputeMenus();
    void BindDataCommands();
    void BindTransformCommand();
    void quitConfirmed();
    // Before a new image's session clears the current data: with unsaved
    // data, asks whether to save them first (Yes saves, No drops them,
    // Cancel keeps everything). Returns whether the session may start.
    bool SaveBeforeNewImage();
    void bringDialogForward();
    void showEditionPictures();
    void waitScreen(const std::function<bool()>& done);

    WindowHelpers helpers_;
    bool startupSequenceRan_ = false;
    bool bringForwardPending_ = false;
    bool screenWaiting_ = false;
    bool activationHeld_ = false;
    int commandHolds_ = 0;
    bool menusWanted_ = true;  // the last of MENUON and MENUOFF asked for on
};

// The layout of the main window's controls and its menu rows.
struct ControlRow;
struct MenuRow;
QList<ControlRow> FormMainLayout();
QList<MenuRow> FormMainMenuRows();

// The main window's pictures, drawn by the program. The gel edition shows
// its own splash, background and help in place of the graph edition's.
void RegisterMainWindowPictures();
inline const QString kGelSplashPicture = QStringLiteral("mxmaini3 gel");
inline const QString kGelBackgroundPicture = QStringLiteral("mxmaini7 gel");
inline const QString kGelHelpPicture = QStringLiteral("mxmaini9 gel");

// The licence terms shown from the splash picture.
QString LicenceText();

}  // namespace pq
