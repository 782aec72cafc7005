SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Demi-finale 1

Distance :             100 m           Vitesse du vent : +0.8

Départ             15:30:02.500
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  3    101 THEO             DUPONT         AC LYON                    10.79 *
  2  6    106 LOIC             MOREAU         AC LYON                    10.91
  3  4    105 GAEL             ROUX           US CRETEIL                 11.01
  4  5    102 LEO              MARTIN         US CRETEIL                 11.12

                    Chronometrage SIBRA - Resultats officieux
