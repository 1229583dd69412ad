/*
 * Sets up the model session and decides whether it may be used. The constructor checks settings,
 * loads the runtime, opens the model and tests its tensors and declared contract; a standard
 * exception on the way becomes the status text and leaves no session. The accessors cope with a
 * moved-from object, whose impl is null.
 */
#include "bookscan/gridpass/UVDoc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "bookscan/gridpass/UVDocImpl.h"
#include "bookscan/gridpass/UVDocModelContract.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace quendal::bookscan {
namespace {

// Batch, channels, height, width: the model reads 712 rows of 488 columns and returns two values
// for each node of a 45 x 31 grid.
constexpr std::array<int64_t, 4> kUVDocInputShape = {1, 3, 712, 488};
constexpr std::array<int64_t, 4> kUVDocOutputShape = {1, 2, 45, 31};

bool validUVDocSettings(const UVDocConfig& config) {
  return config.threads >= 1 && config.threads <= 64 && config.tile >= 1 && config.tile <= 4096 &&
         static_cast<uint32_t>(config.maxSide) <= 32766u;
}

bool isUVDocTensor(const tavisk::onnx::TensorInfo& info, const std::array<int64_t, 4>& shape) {
  return info.isFloatTensor() &&
         std::equal(info.shape.begin(), info.shape.end(), shape.begin(), shape.end());
}

void checkUVDocSchema(const tavisk::onnx::Session& session) {
  if (session.inputCount() != 1 || session.outputCount() != 1)
    throw std::runtime_error("Expected the grid-only UVDoc model from bootstrap_uvdoc");
  if (!isUVDocTensor(session.inputInfo(0), kUVDocInputShape) ||
      !isUVDocTensor(session.outputInfo(0), kUVDocOutputShape))
    throw std::runtime_error(
        "UVDoc model schema mismatch: requires float 1x3x712x488 -> 1x2x45x31");
}

}  // namespace

UVDoc::Impl::Impl(const UVDocConfig& settings) : config(settings) {
  if (config.modelPath.empty()) {
    status = "No UVDoc grid model configured";
    return;
  }
  try {
    if (!validUVDocSettings(config))
      throw std::runtime_error("Invalid UVDoc thread or tile configuration");
    std::string runtimeStatus;
    // Has to succeed before the first ONNX Runtime object is created below.
    if (!tavisk::ensureOnnxRuntime(runtimeStatus)) throw std::runtime_error(runtimeStatus);
    environment =
        std::make_unique<tavisk::onnx::Environment>(ORT_LOGGING_LEVEL_WARNING, "quendal-bookscan");
    environment->disableTelemetry();
    // Paths are UTF-8 and so are Linux file names: no conversion.
    session = std::make_unique<tavisk::onnx::Session>(
        *environment, std::filesystem::path(config.modelPath),
        tavisk::onnx::sequentialSettingsWithoutSpinning(config.threads));
    checkUVDocSchema(*session);
    const tavisk::onnx::ModelMetadataHandle metadata = session->modelMetadata();
    // Holds metadata by reference, so the lookup must not outlive this block.
    const UVDocMetadataLookup lookup = [&metadata](const char* key) {
      return tavisk::onnx::lookupModelMetadata(metadata.get(), key);
    };
    const UVDocModelDeclaration declaration =
        checkUVDocModelContract(lookup, config.requireDeclaredContract);
    // Filled in only after the contract check, so a refused model leaves it as the caller gave it.
    config.modelIdentity =
        uvdocModelIdentity(declaration, lookup, readUVDocFileFacts(config.modelPath));
    inputName = session->inputName(0);
    outputName = session->outputName(0);
    status = uvdocReadyStatus(declaration);
  } catch (const std::exception& error) {
    // The failure may come after the session was opened, and hasSession judges by this pointer
    // alone.
    session.reset();
    status = error.what();
  }
}

UVDoc::UVDoc(const UVDocConfig& config) : impl(std::make_unique<Impl>(config)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
UVDoc::~UVDoc() = default;
UVDoc::UVDoc(UVDoc&& other) noexcept = default;
UVDoc& UVDoc::operator=(UVDoc&& other) noexcept = default;

const UVDocConfig& UVDoc::config() const {
  // Static, so the returned reference stays valid although there is no impl to refer to.
  static const UVDocConfig movedFrom;
  return impl ? impl->config : movedFrom;
}

const std::string& UVDoc::status() const {
  static const std::string movedFrom = kUVDocMovedFrom;
  return impl ? impl->status : movedFrom;
}

bool UVDoc::hasSession() const { return impl && impl->session; }

}  // namespace quendal::bookscan
