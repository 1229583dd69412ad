// The steps of a scan between the entry points and the pipe.
#pragma once

#include "compat/WiaMicrodriver.h"
#include "driver/WiaScanContext.h"

// Window, data type and bytes per row after any of them changed.
void updateScanGeometry(SCANINFO& info);

// Fetches one image from the application (or renders the placeholder page), converts it to the
// current data type and stores it in the context.
HRESULT captureFromBroker(SCANINFO& info, WiaScanContext& context);

HRESULT brokerStatusToHresult(quendal::wia::Status status);
