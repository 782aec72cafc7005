SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Finale

Distance :             100 m
Vitesse du vent : +1.9 m/s
Départ             17:45:00.010
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 4     101 DUPONT          THEO             AC LYON                   10.71*
  2 5     105 ROUX            GAEL             US CRETEIL                10.98

                    Chronometrage SIBRA - Resultats officieux
