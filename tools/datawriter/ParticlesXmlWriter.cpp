/*
 * Writes particle effects as indented XML text. Small helpers each return a finished piece of
 * text, and the larger ones nest them: an effect holds its particle types and then its particles,
 * and a particle holds motions, ranges and emissions. Leaf values all pass through Element, which
 * escapes them, while the tags around nested elements are joined directly. No state is kept
 * between calls, so the output depends only on the specs passed in.
 */
#include "datawriter/ParticlesXmlWriter.h"

#include <cstdio>

namespace datawriter {

namespace {

std::string Number(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.1f gives 0.1 rather than the
  // digits of its double value, and 1234567 gives 1.23457e+06. The longest such text fits well
  // within the buffer.
  snprintf(text, sizeof(text), "%g", double(value));
  return text;
}

std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Working on one source character at a time keeps the & of an inserted entity from being
    // escaped again: a<b gives a&lt;b. Quotes can stay as they are because the text becomes
    // element content, not an attribute.
    if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '&') escaped += "&amp;";
    else escaped += c;
  }
  return escaped;
}

// Only the text is escaped; indent and name are inserted as they are, so callers pass plain tag
// names.
std::string Element(const std::string& indent, const std::string& name, const std::string& text) {
  return indent + "<" + name + ">" + Escape(text) + "</" + name + ">\n";
}

std::string Range(const std::string& indent, const std::string& name, const ParticleRangeSpec& range) {
  return indent + "<" + name + ">\n" + Element(indent + "  ", "average", Number(range.average)) +
         Element(indent + "  ", "variance", Number(range.variance)) + indent + "</" + name + ">\n";
}

std::string Motion(const std::string& indent, const std::string& name, const ParticleMotionSpec& motion) {
  // Children sit two spaces deeper than their parent; Range adds two more for its own.
  const std::string inner = indent + "  ";
  return indent + "<" + name + ">\n" + Element(inner, "angle1", Number(motion.angle1)) +
         Element(inner, "angle2", Number(motion.angle2)) + Element(inner, "coneangle", Number(motion.coneAngle)) +
         Range(inner, "amount", motion.amount) + indent + "</" + name + ">\n";
}

std::string Emission(const std::string& indent, const EmissionSpec& emission) {
  const std::string inner = indent + "  ";
  std::string xml = indent + "<emission>\n" + Element(inner, "type", emission.type);
  // The type decides which elements carry a and b. A rotation with a = 10 and b = 20 gives angle1
  // 10 and angle2 20, while a translation gives them as average and variance.
  if (emission.type == "rotation") {
    xml += Element(inner, "angle1", Number(emission.a)) + Element(inner, "angle2", Number(emission.b));
  } else if (emission.type == "translation") {
    xml += Element(inner, "average", Number(emission.a)) + Element(inner, "variance", Number(emission.b));
  } else {
    // Every other type, unknown ones included, gets a as its radius, and b is not written.
    xml += Element(inner, "radius", Number(emission.a));
  }
  return xml + indent + "</emission>\n";
}

std::string Particle(const ParticleSpec& particle) {
  const std::string indent = "      ";
  std::string xml = "    <particle_definition>\n" + Motion(indent, "speed", particle.speed) +
                    Motion(indent, "acceleration", particle.acceleration) +
                    Range(indent, "lifetime", particle.lifetime) + Range(indent, "appeartime", particle.appearTime) +
                    Range(indent, "size", particle.size) +
                    Element(indent, "particletype", std::to_string(particle.particleType)) +
                    Element(indent, "amount", std::to_string(particle.amount)) +
                    Element(indent, "fadein", particle.fadeIn ? "1" : "0") +
                    Element(indent, "fadeout", particle.fadeOut ? "1" : "0") +
                    Element(indent, "transformspeed", particle.transformSpeed ? "1" : "0") +
                    Element(indent, "transformacceleration", particle.transformAcceleration ? "1" : "0");
  // Each emission becomes an element of its own directly inside the particle, with no list element
  // around them; a particle without emissions simply has none.
  for (const EmissionSpec& emission : particle.emissions) xml += Emission(indent, emission);
  return xml + "    </particle_definition>\n";
}

std::string ParticleType(const ParticleTypeSpec& type) {
  const std::string indent = "      ";
  return "    <particletype_definition>\n" + Element(indent, "id", std::to_string(type.id)) +
         Element(indent, "texcoord_x", std::to_string(type.x)) + Element(indent, "texcoord_y", std::to_string(type.y)) +
         Element(indent, "texcoord_w", std::to_string(type.w)) + Element(indent, "texcoord_h", std::to_string(type.h)) +
         "    </particletype_definition>\n";
}

}  // namespace

std::string ParticlesXml(const std::vector<EffectSpec>& effects) {
  std::string xml = "<?xml version=\"1.0\" ?>\n<effect_collection>\n";
  for (const EffectSpec& effect : effects) {
    const std::string indent = "    ";
    xml += "  <effect>\n" + Element(indent, "name", effect.name) + Element(indent, "time", std::to_string(effect.time)) +
           Element(indent, "appeartype", std::to_string(effect.appearType)) +
           Element(indent, "texture", effect.texture) + Element(indent, "effect_id", std::to_string(effect.effectId));
    // All types of an effect are written ahead of its particles, each group in the order of its
    // vector. Empty vectors add nothing, and with no effects the collection element is still
    // written, just empty.
    for (const ParticleTypeSpec& type : effect.types) xml += ParticleType(type);
    for (const ParticleSpec& particle : effect.particles) xml += Particle(particle);
    xml += "  </effect>\n";
  }
  return xml + "</effect_collection>\n";
}

}  // namespace datawriter
