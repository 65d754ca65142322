// Shared helpers: building scene objects from templates, clearing children,
// shuffled index runs, and the save-file / table cipher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

class GameObject;
class Transform;

class GameTools {
 public:
  // Templates ---------------------------------------------------------------
  // A new instance of the template at `path`, or none with an error log.
  static GameObject* ResourceLoad(const std::string& path);
  // Instance renamed without "(Clone)", parented, with identity local pose.
  static GameObject* ResourceLoad(const std::string& path, Transform* parent);
  // As ResourceLoad for UI templates: also zero size delta on its rect.
  static GameObject* ResourceLoadPanel(const std::string& path, Transform* parent);
  static GameObject* ResourceLoadPanel(const std::string& path, GameObject* parent);
  static std::string RemoveName(const std::string& name);
  static void ClearAllChild(Transform* parent);
  static void ClearAllChildImmediate(Transform* parent);

  // Random runs ---------------------------------------------------------------
  static std::vector<int> GetRandomArr(int start, int length);
  static std::vector<int> GetRandomArr(int start, int end, int length);

  // Cipher: DES-CBC with PKCS#7 padding under the build's key and vector.
  // The text forms add Base64. A failure (bad Base64, bad padding) logs and
  // returns an empty result with ok = false.
  static std::string Encrypt(const std::string& text);
  static std::string Decrypt(const std::string& text, bool* ok = nullptr);
  static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& bytes, bool* ok = nullptr);
};

}  // namespace sl
