/*
 * Runs the help viewer: it opens the help table, builds an outline on it, and lays a list window
 * and a text page over each other as children. A row chosen in the list comes back as a ListMsg;
 * handleData passes it to choose, which opens or closes a list, or loads a topic into the page and
 * turns the focus there. The children are made only once the table is open with the expected
 * columns; otherwise they stay null, so the methods test for null.
 */
#include "shell/help_window.h"

#include <memory>
#include <new>

#include "platform/keys.h"
#include "profile/profile.h"
#include "shell/db_environment.h"
#include "shell/help_item.h"
#include "shell/help_list.h"
#include "shell/help_text_pane.h"
#include "shell/table_layout.h"
#include "tui/list_msg.h"
#include "tui/list_window.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

HelpWindow::HelpWindow(DbEnvironment& env, WinContainer* parent, int16_t rows, int16_t columns,
                       int16_t top, int16_t left)
    : Window(parent, rows, columns, top, left), env_(&env) {
  openTable(env);
  if (table_ == nullptr) return;
  outline_ = new (std::nothrow) HelpList(table_);
  outlineHold_.reset(outline_);
  list_ = new (std::nothrow) ListWindow(this, rows, columns, 0, 0, outline_, kTitle);
  pane_ = new (std::nothrow) HelpTextPane(this, rows, columns, 0, 0);
  if (list_ != nullptr && outline_ != nullptr) list_->setSelection(outline_->currentRow());
  // The pane, made last, is in front: the outline comes first.
  cycleFocus(+1);
}

HelpWindow::~HelpWindow() {
  delete list_;  // unlinks itself and lets go of the outline
  list_ = nullptr;
  outlineHold_.reset(nullptr);
  outline_ = nullptr;
  if (table_ != nullptr) env_->close(table_);
  table_ = nullptr;
}

bool HelpWindow::isA(std::string_view name) const {
  return name == "HelpWindow" || Window::isA(name);
}

void HelpWindow::openTable(DbEnvironment& env) {
  const char* path = env.profile().getValue("HELP", "PATH");
  if (path == nullptr || *path == '\0') return;
  table_ = env.open(path);
  if (table_ == nullptr) return;
  Field4info columns(env);
  HelpItem::DefineFields(columns);
  if (!tableLayoutMismatch(*table_, columns).empty()) {
    env.close(table_);
    table_ = nullptr;
  }
}

void HelpWindow::paint() {
  Window* front = currentChild();
  // A lone child is its own next(), so then there is no back window.
  Window* back = front != nullptr && front->next() != front ? front->next() : nullptr;
  if (back != nullptr && back->isDirty()) front->markDirty();
  Window::paint();
}

bool HelpWindow::handleKey(KeyBMsg& m) {
  // With the page in front each key is declined, so '+' there cannot change the outline hidden
  // behind it.
  if (list_ == nullptr || currentChild() != list_) return false;
  switch (m.key()) {
    case '+':
    case '-':
      if (outline_ != nullptr && list_->selectedIndex() >= 0) {
        outline_->SetOpen(list_->selectedIndex(), m.key() == '+');
      }
      return true;
    case key::Esc:
      if (outline_ != nullptr) outline_->SetCurrent(list_->selectedIndex());
      // The close is posted, not carried out here, so this window still exists when the key
      // handling returns.
      postMessage(std::make_unique<CommandMsg>(cmd::Close, this));
      return true;
    default:
      return false;
  }
}

bool HelpWindow::handleData(Msg& m) {
  if (!m.isA("ListMsg")) return false;
  const auto& notice = static_cast<const ListMsg&>(m);
  if (notice.target() != list_ || notice.operation() != listnotice::Chosen) return false;
  choose(notice.selected());
  return true;
}

void HelpWindow::choose(int32_t row) {
  if (outline_ == nullptr || !outline_->GoToRow(row)) return;
  if (outline_->cursor().IsList()) {
    outline_->ToggleOpen(row);
    return;
  }
  if (pane_ == nullptr || !outline_->LoadTopic(row)) return;
  pane_->showTopic(outline_->cursor().Header(), outline_->cursor().Text());
  // The focus moves only when the list is in front; cycling with the page already there would turn
  // away from it.
  if (currentChild() == list_) cycleFocus(+1);
}

}  // namespace quillon
