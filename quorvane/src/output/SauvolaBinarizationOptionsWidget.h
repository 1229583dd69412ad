/*
 * Declares a panel that is both the options widget and its generated form, so the form's controls
 * are direct members. Each control has a slot of its own.
 */
#pragma once

#include "core/ConnectionManager.h"
#include "output/BinarizationOptionsWidget.h"
#include "output/ui_SauvolaBinarizationOptionsWidget.h"

namespace output {

// Sauvola's window size and coefficient.
class SauvolaBinarizationOptionsWidget : public BinarizationOptionsWidget,
                                         public Ui::SauvolaBinarizationOptionsWidget {
  Q_OBJECT

 public:
  explicit SauvolaBinarizationOptionsWidget(std::shared_ptr<Settings> settings);

  void loadPage(const PageId& pageId) override;

 private slots:
  void windowSizeChanged(int value);
  void sauvolaCoefChanged(double value);

 private:
  void setupUiConnections();

  // Holds the connections made in setupUiConnections(), so that loadPage() can block them
  // together.
  ConnectionManager m_connectionManager;
};

}  // namespace output
