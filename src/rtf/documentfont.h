#pragma once

namespace veyra {

// The font family that the output documents are written in: the rich-text writer falls
// back to it, the windows set the document in it and the name card ends its font lists
// with it.
inline constexpr const char* kDocumentFont = "宋体";

}  // namespace veyra
