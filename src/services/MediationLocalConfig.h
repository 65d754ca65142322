// The mediation layer's local configuration, handed to the network as it
// stands at start-up. Its payload is enciphered; the game never reads it.
#pragma once

namespace sl {

class MediationLocalConfig {
 public:
  static constexpr const char* CONFIG_JSON_STR =
      "{\"version\":\"1.0\",\"encrypt\":1,\"payload\":\"OpxYCffzlBfd6EMFUJqi"
      "zrGYgo9DZwUYaJmZ4e5P9X6YmZ5n/ghQG/k14Y0mvV8WE1CdypFcIkHm+rW8bmqG5Jh4Up6/07HBc1uwfBL47stRxA"
      "LTTLnDS/bId91msvV/Is+UtHK3ejiWGZbGPXJ+Mkgn+Kqr/951rV8NLn4SkkCAbA5cF04LQNNhJRvxo2RYY2Ug97rp"
      "sIKr+70AlDu2P+7w79VmDkTX+4O+LoGZkf33oqR9lZ5zIy9CEITKhY+3hLirwkIiKOSi+gKRZk+6hiq8tAEWLcIYo2"
      "e+1YqIWrghtk0NyjWPkk3qHm9b41yH4YKHKi/uozckz7WFLexYwC5PvmDoIMzb6//1m2tLZMMCwp3dR29oAB118/+8"
      "kbaVGWPkK9L/4XPznIIXKyLEDyEqLfzlAmoU/PEIgdk+XO1HpzmbkJBeyfqeHlG6B5ZKSkbr1MYKxcfw6CwGYVJPAj"
      "5t5dKOir9TnqD/SVRPMLKg2PttQYKYx/BVQznnOO6nhh+Kgv53MeU6WLfNjjMKS5GnqcvOpa0WJTac5NGUzYmv7M2/"
      "qILw1k8EzvR8T/QlTvEmcRAEPSWwl+kvUuO892r7NJmDj3xHjWjnSufs+BTs\"}";
};

}  // namespace sl
