// The readers log every refusal; under the fuzzer that is only noise.
#pragma once

#include <QtGlobal>

namespace folivox::fuzz {

inline void silenceQtMessages() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

}  // namespace folivox::fuzz
