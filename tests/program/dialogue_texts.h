// The rows the program's dialogue shows, as a test compares them: trailing
// blanks removed, so a prompt row reads its text and "?" (the blank after the
// question mark is gone unless an entry follows it).
#pragma once

#include <string>
#include <vector>

#include "support/screen_text.h"

namespace placings::testing {

inline const std::string authorsCredit = "          PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA.";
inline const std::string makersCredit = "          KESTRAVIN.";
inline const std::string countExplanation = " Le nombre de sujets par classe peut-etre entre 3 et 9 sujets.";
inline const std::string countPrompt = " Nombre de sujets?";
inline const std::string scalePrompt = "echelle de pointage de la classe est?";
inline const std::string coefficientPrompt = "coefficient de difficultes?";
inline const std::string officialPrompt = "classement officiel?";
inline const std::string minimumPrompt = "est-elle la valeur minimale desiree O/N?";
inline const std::string changePrompt = "Desirez-vous modifier l'echelle ou les coefficients [E/C]?";
inline const std::string answerPrompt = "reponse a corriger?";
inline const std::string morePrompt = "d'autres donnees a corriger O/N ?";
inline const std::string farewell = " MERCI A LA PROCHAINE";

// A prompt row with the entry typed after it, trailing blanks removed.
inline std::string typed(const std::string& prompt, const std::string& entry) {
  return trimmedRow(prompt + " " + entry);
}

// Rows 1 to 13 of the start-up screen.
inline std::vector<std::string> startUpRows() {
  return {"", "", "", "", "", "", authorsCredit, makersCredit, "", "", "", "", ""};
}

inline std::string minimumLine(const std::string& number) { return number + "est la valeur minimale"; }

// The result screen above its question, numbers as shown (" 46 ", "-10 ").
inline std::vector<std::string> resultRows(const std::string& score, const std::string& result) {
  return {trimmedRow("la reponse est: " + score),
          "",
          "",
          trimmedRow("la resultat ramene sur 100 point est: " + result),
          "",
          ""};
}

inline std::vector<std::string> concat(std::vector<std::string> first,
                                       const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A class of 4 on a scale of 50 with the coefficients 3 (between the first
// and second places), 2 and 1, minimum 30, official placing A B C D: the
// entries up to the first answer.
inline const std::vector<std::string> classOf4 = {"4", "50", "3", "2", "1", "O", "A", "B", "C", "D"};

}  // namespace placings::testing
