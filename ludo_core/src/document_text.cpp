/*
 * Parses text into a JSON object, bounding its nesting while parsing and checking the top-level
 * type afterwards.
 */
#include "ludo_core/document_text.h"

namespace ludo {

Json parseDocument(const std::string& text, const std::string& name) {
  // Depth counts the containers already open: the outermost starts at 0, so 64 nested levels pass
  // and the 65th throws.
  const Json::parser_callback_t bound = [&](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxDocumentDepth) {
      throw Json::parse_error::create(113, 0,
                                      "the document " + name + " nests deeper than " +
                                          std::to_string(kMaxDocumentDepth) + " levels",
                                      nullptr);
    }
    // Returning false would silently drop the value from the result.
    return true;
  };
  Json document = Json::parse(text, bound);
  if (!document.is_object()) {
    throw Json::type_error::create(
        302, "the document " + name + " must be an object, but is " + document.type_name(),
        nullptr);
  }
  return document;
}

}  // namespace ludo
