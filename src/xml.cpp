#include "xml.h"

#include <tinyxml.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>

#include "Exceptions.h"

namespace XML {

namespace {

// Decimal as the C library reads it (leading blanks, a sign, digits up to the first other
// character), held to the 32-bit range instead of overflowing.
int Decimal(const char* text) {
  long long value = strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Hexadecimal values are bit patterns (colours, hues, flags): 0xFFFFFFFF is all 32 bits set.
int Hexadecimal(const char* digits) {
  unsigned long long value = strtoull(digits, nullptr, 16);
  if (value > UINT_MAX) value = UINT_MAX;
  return static_cast<int>(static_cast<unsigned int>(value));
}

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// The C library's reading (hexadecimal reals, out-of-range values as HUGE_VAL). The program
// keeps the "C" numeric locale, so the decimal point is always '.'.
double Float(const char* text) { return strtod(text, nullptr); }

// An element's text is its first child when that child is text; anything else has none.
const char* ElementText(const TiXmlNode* node) {
  const TiXmlElement* element = node ? node->ToElement() : nullptr;
  const TiXmlNode* first = element ? element->FirstChild() : nullptr;
  const TiXmlText* text = first ? first->ToText() : nullptr;
  return text ? text->Value() : nullptr;
}

int Integer(const char* text) {
  if (!text) return 0;
  return StartsWith(text, "0x") ? Hexadecimal(text + 2) : Decimal(text);
}

}  // namespace

const char* Node::Text() const { return ElementText(node_); }

Node* Node::FindNode(const std::string& name, int index, bool required) {
  TiXmlElement* element = node_ ? node_->FirstChildElement(name.c_str()) : nullptr;
  for (int i = 0; element && i < index; ++i) element = element->NextSiblingElement(name.c_str());
  if (!element || index < 0) {
    if (required) throw cXMLException("Node was not found.", __FILE__, __LINE__);
    return nullptr;
  }
  children_.push_back(std::make_unique<Node>(element));
  return children_.back().get();
}

std::vector<Node*> Node::FindNodes(const std::string& name) {
  std::vector<Node*> found;
  TiXmlElement* element = node_ ? node_->FirstChildElement(name.c_str()) : nullptr;
  for (; element; element = element->NextSiblingElement(name.c_str())) {
    children_.push_back(std::make_unique<Node>(element));
    found.push_back(children_.back().get());
  }
  return found;
}

int Node::AsInteger() const { return Integer(Text()); }

bool Node::AsBool() const {
  const char* text = Text();
  return text && (strchr(text, '1') || strcasecmp(text, "true") == 0);
}

std::string Node::AsString() const {
  const char* text = Text();
  return text ? text : "";
}

double Node::AsFloat() const {
  const char* text = Text();
  return text ? Float(text) : 0;
}

std::string Node::FindString(const std::string& name) const {
  const char* text = ElementText(node_ ? node_->FirstChildElement(name.c_str()) : nullptr);
  return text ? text : "";
}

int Node::FindInteger(const std::string& name, int absent) const {
  const TiXmlElement* child = node_ ? node_->FirstChildElement(name.c_str()) : nullptr;
  return child ? Integer(ElementText(child)) : absent;
}

float Node::FindFloat(const std::string& name, float absent) const {
  const TiXmlElement* child = node_ ? node_->FirstChildElement(name.c_str()) : nullptr;
  if (!child) return absent;
  const char* text = ElementText(child);
  const double value = text ? Float(text) : 0;
  return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? float(value) : 0;
}

bool Node::LookupAttribute(const std::string& name, int& value) const {
  std::string text;
  if (!LookupAttribute(name, text)) return false;
  if (StartsWith(text.c_str(), "#")) {
    value = Hexadecimal(text.c_str() + 1);
  } else if (StartsWith(text.c_str(), "0x")) {
    value = Hexadecimal(text.c_str() + 2);
  } else {
    value = Decimal(text.c_str());
  }
  return true;
}

bool Node::LookupAttribute(const std::string& name, std::string& value) const {
  const TiXmlElement* element = node_ ? node_->ToElement() : nullptr;
  const char* text = element ? element->Attribute(name.c_str()) : nullptr;
  if (!text) return false;
  value = text;
  return true;
}

Parser::Parser() : document_(std::make_unique<TiXmlDocument>()) {}

Parser::~Parser() = default;

void Parser::LoadFile(const std::string& path) {
  // A folder or a device opens like a file, and TinyXML would size its buffer by what seeking
  // to its end reports.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw cXMLException("Failed to open file", __FILE__, __LINE__);
  if (!document_->LoadFile(path.c_str())) throw cXMLException(document_->ErrorDesc(), __FILE__, __LINE__);
}

std::unique_ptr<Node> Parser::GetRootNode() { return std::make_unique<Node>(document_.get()); }

Node* Parser::LoadElement(const std::string& path, const std::string& name) {
  try {
    LoadFile(path);
  } catch (const cXMLException&) {
    return nullptr;
  }
  root_ = GetRootNode();
  return root_->FindNode(name);
}

}  // namespace XML
