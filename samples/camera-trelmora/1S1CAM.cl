SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Serie 1

Distance :             100 m           Vitesse du vent : +1.2

Départ             14:02:10.250
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  3    101 THEO             DUPONT         AC LYON                    10.85 *
  2  5    103 JEROME           BERNARD        STADE RENNAIS              11.02
  3  4    102 LEO              MARTIN         US CRETEIL                 11.17
  4  6    104 NOE              PETIT          AC EXEMPLE                 11.40

                    Chronometrage SIBRA - Resultats officieux
