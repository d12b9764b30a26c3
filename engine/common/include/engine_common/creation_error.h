#pragma once

#include <engine/engine_api.h>

#include <string>

namespace ludo::engine {

// Why a creation failed, until it is copied out to the caller.
struct CreationFailure {
  LudoEngineErrorCode code = LudoEngineErrorNone;
  std::string message;
};

// Copies a failure (or success) into the caller's report, cutting the text
// to fit without splitting a UTF-8 sequence; a NULL report is left alone.
void reportCreation(LudoEngineError* error, const CreationFailure& failure);

// The project fields this engine reads, or the failure that the struct's size
// or a missing project means. Fields beyond structSize stay NULL.
CreationFailure checkProjectLayout(const LudoEngineProject* project, LudoEngineProject& known);

}  // namespace ludo::engine
