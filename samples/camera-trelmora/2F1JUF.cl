SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





4X100m JUF Finale

Distance :             400 m           Vitesse du vent : +0.3

Départ             16:10:44.700
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  4    202 RELAIS 1         US CRETEIL     US CRETEIL                 48.12 *
  2  3    201 RELAIS 1         AC LYON        AC LYON                    48.57
  3  5    203 RELAIS 1         STADE RENNAIS  STADE RENNAIS              49.30

                    Chronometrage SIBRA - Resultats officieux
