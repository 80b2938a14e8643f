// Loads an XML document from outside bytes. No DTD is read and no other file is opened.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "core/exception.h"
#include "platform/file_system.h"

namespace zav {

class EKYRGPS_Base_XML_Exception : public Exception {
 public:
  using Exception::Exception;
};

// Its message has three lines: the reason, the line number, and the start of that line.
class EKYRGPS_Error_Loading_XML : public EKYRGPS_Base_XML_Exception {
 public:
  using EKYRGPS_Base_XML_Exception::EKYRGPS_Base_XML_Exception;
};

// Reads UTF-8, UTF-16 and the code page that the document declares; the tree's texts are UTF-8. Raises
// EKYRGPS_Error_Loading_XML for a document that is malformed, declares entities or is nested over 256 levels deep, so
// a loaded tree is safe to walk by recursion.
void LoadXmlFromStream(pugi::xml_document& document, ByteSpan bytes);

// The element's text and CDATA children, joined.
std::string XmlElementText(pugi::xml_node element);

}  // namespace zav
