SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Serie 1

Distance :             100 m
Vitesse du vent : +1.2 m/s
Départ             14:02:10.250
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 3     101 DUPONT          THEO             AC LYON                   10.85*
  2 5     103 BERNARD         JEROME           STADE RENNAIS             11.02
  3 4     102 MARTIN          LEO              US CRETEIL                11.17
  4 6     104 PETIT           NOE              AC EXEMPLE                11.40

                    Chronometrage SIBRA - Resultats officieux
