#pragma once

#include <memory>

#include "core/FilterOptionsWidget.h"
#include "core/Margins.h"
#include "core/PageId.h"
#include "page_layout/Alignment.h"

namespace page_layout {

class Settings;

// The margins stage's options panel; it holds the page shown with its hard margins and
// alignment, and has no form yet.
class OptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  explicit OptionsWidget(std::shared_ptr<Settings> settings);
  ~OptionsWidget() override;

  // Before the page is processed, with its stored (or default) margins and alignment.
  void preUpdateUI(const PageId& pageId, const Margins& hardMarginsMM, const Alignment& alignment);
  // After the task ran: the margins may have followed the page box.
  void postUpdateUI();

  const PageId& pageId() const { return m_pageId; }
  const Margins& hardMarginsMM() const { return m_hardMarginsMM; }
  const Alignment& alignment() const { return m_alignment; }

 private:
  std::shared_ptr<Settings> m_settings;
  PageId m_pageId;
  Margins m_hardMarginsMM;
  Alignment m_alignment;
};

}  // namespace page_layout
