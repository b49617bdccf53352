#pragma once
// The main window's menu as a table: every menu, entry, action and what it runs.
#include <functional>
#include <vector>

class TfrmDemoZel;

struct MenuEntryDef {
    const char *caption;                    // "-" for a separator line
    const char *item;                       // the menu item's name
    const char *action;                     // the named action the entry is bound to, or nullptr
    std::function<void(TfrmDemoZel &)> run; // what the entry (or its action) does; empty: nothing yet
};

struct MenuDef {
    const char *caption;
    const char *name;
    std::vector<MenuEntryDef> entries;
};

const std::vector<MenuDef> &mainMenu();

// Actions that no menu entry carries: name, caption.
struct LooseActionDef {
    const char *name, *caption;
    std::function<void(TfrmDemoZel &)> run;
};
const std::vector<LooseActionDef> &looseActions();
